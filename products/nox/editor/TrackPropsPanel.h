#pragma once

#include "engine/gui/DarkTextEditor.h"
#include "products/nox/model/Staff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace nox
{
class INoxara;
class TrackStyleSvc;

// The pop-up over the top of a track header that edits the staff's full and short names.
// Return in a field (or the header, on a press outside) submits: the names go into the score
// model at once and "setTrackProps" carries them to the score. The panel also mirrors the
// staff's colour and initials overrides into two fields that it does not show; they are written
// back only when their text was changed, so a submit never rewrites an override it cannot show
// whole (a translucent colour, say).
class TrackPropsPanel : public juce::Component, private juce::ValueTree::Listener
{
public:
    TrackPropsPanel (Staff staff, INoxara& noxara, TrackStyleSvc& styles);
    ~TrackPropsPanel() override;

    void syncFromState();
    void submitAndClose();
    void applyStyleFromEditors();

    void resized() override;
    void paint (juce::Graphics& g) override;

    DarkTextEditor& getNameEditor() { return nameEditor; }
    DarkTextEditor& getShortNameEditor() { return shortNameEditor; }
    DarkTextEditor& getColourEditor() { return colourEditor; }
    DarkTextEditor& getInitialsEditor() { return initialsEditor; }

    // Run at the end of every submit; the owning header hides the panel with it.
    std::function<void()> onClose;

    static constexpr int panelHeight = 78;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    DarkTextEditor nameEditor, shortNameEditor;
    DarkTextEditor colourEditor, initialsEditor;
    // What the last sync put into the hidden fields, to tell an edit from the mirror.
    juce::String syncedColour, syncedInitials;

    INoxara& noxara;
    TrackStyleSvc& styles;
    Staff staff;
};
} // namespace nox
