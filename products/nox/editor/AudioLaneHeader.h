#pragma once

#include "engine/gui/ClickOutsideWatcher.h"
#include "engine/gui/MessageListener.h"
#include "products/nox/editor/BtnMute.h"
#include "products/nox/editor/BtnSolo.h"
#include "products/nox/editor/TrackNameLabel.h"
#include "products/nox/editor/TrackPropsPanel.h"

namespace nox
{
class INoxara;
class Score;
class TrackStyleSvc;

// The header of an audio staff's row: name, solo and mute and the properties panel as on a
// MIDI header, but no keyboard, so the coloured area and the icon span the full width.
class AudioLaneHeader : public juce::Component, public gui::MessageListener
{
public:
    AudioLaneHeader (Staff staff, Score& score, INoxara& noxara, TrackStyleSvc& styles);

    void resized() override;
    void paint (juce::Graphics& g) override;
    void onMessage (const gui::Message&) override {}

    TrackNameLabel& getNameLabel() { return nameLabel; }
    header::BtnSolo& getSolo() { return solo; }
    header::BtnMute& getMute() { return mute; }
    TrackPropsPanel& getPanel() { return panel; }

    // The face both kinds of track header draw: the dark background tinted with the staff's
    // style colour, a stripe of it at the left edge, the instrument icon centred in the area
    // and the name at the top, clipped.
    static void paintFace (juce::Graphics& g, const Staff& staff, TrackStyleSvc& styles, int areaWidth, int textWidth,
                           int height);

    // Wires what both kinds of header own alike into `owner`: the label opens the panel (in
    // front, with focus), solo and mute are shown and subscribed, Return in the panel hides
    // it, and a press outside the showing panel submits and hides it.
    static void wireNameAndPanel (juce::Component& owner, gui::MessageListener& listener, TrackNameLabel& label,
                                  header::BtnSolo& solo, header::BtnMute& mute, TrackPropsPanel& panel,
                                  ClickOutsideWatcher& watcher);

    static constexpr juce::uint32 backgroundColour = 0xff333333;

private:
    TrackNameLabel nameLabel;
    header::BtnSolo solo;
    header::BtnMute mute;
    TrackPropsPanel panel;
    ClickOutsideWatcher watcher;
    Staff staff;
    TrackStyleSvc& styles;
};
} // namespace nox
