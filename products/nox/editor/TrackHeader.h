#pragma once

#include "engine/gui/ClickOutsideWatcher.h"
#include "engine/gui/MessageListener.h"
#include "products/nox/editor/AudioLaneHeader.h"
#include "products/nox/editor/BtnMute.h"
#include "products/nox/editor/BtnSolo.h"
#include "products/nox/editor/TrackHeightResizeHandle.h"
#include "products/nox/editor/TrackNameLabel.h"
#include "products/nox/editor/TrackPropsPanel.h"
#include "products/nox/lanes/AutomationLaneHeader.h"
#include "products/nox/lanes/PianoRollLaneHeader.h"
#include "products/nox/lanes/VelocityLaneHeader.h"

namespace nox
{
class INoxara;
class Score;
class TrackLane;
class TrackStyleSvc;

namespace roll
{
class IRollPort;
}

// The left-hand part of one staff's track row: name, icon and colour, solo and mute, the
// keyboard of the staff's piano roll in a 30-px column at the right edge, a properties panel
// opened from the name, and a strip at the bottom that fixes the row's height. An audio staff
// shows its audio lane header instead. Follows the staff's type and lane mode.
class TrackHeader : public juce::Component, public gui::MessageListener, private juce::ValueTree::Listener
{
public:
    TrackHeader (Staff staff, Score& score, INoxara& noxara, TrackStyleSvc& styles);
    ~TrackHeader() override;

    void setTrackLane (TrackLane* lane);
    // Null is ignored.
    void setRollPort (roll::IRollPort* port);

    void syncContentFromTrack();
    // Creates the staff's metadata when missing.
    void syncFromTrack();

    void resized() override;
    void paint (juce::Graphics& g) override;
    void onMessage (const gui::Message&) override {}

    const Staff& getStaff() const { return staff; }
    TrackLane* getTrackLane() const { return trackLane; }
    TrackNameLabel& getNameLabel() { return nameLabel; }
    header::BtnSolo& getSolo() { return solo; }
    header::BtnMute& getMute() { return mute; }
    TrackPropsPanel& getPanel() { return panel; }
    roll::PianoRollLaneHeader& getKeyboardColumn() { return keyboardColumn; }
    AudioLaneHeader& getAudioLaneHeader() { return audioLaneHeader; }
    AutomationLaneHeader& getAutomationOverlayHeader() { return automationOverlayHeader; }
    VelocityLaneHeader& getVelocityOverlayHeader() { return velocityOverlayHeader; }
    TrackHeightResizeHandle& getHeightHandle() { return heightHandle; }

    static constexpr int keyboardWidth = 30;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    bool isAudio() const;

    TrackNameLabel nameLabel;
    header::BtnSolo solo;
    header::BtnMute mute;
    TrackPropsPanel panel;
    ClickOutsideWatcher watcher;
    roll::PianoRollLaneHeader keyboardColumn;
    AudioLaneHeader audioLaneHeader;
    AutomationLaneHeader automationOverlayHeader;
    VelocityLaneHeader velocityOverlayHeader;
    Staff staff;
    TrackHeightResizeHandle heightHandle;
    TrackStyleSvc& styles;
    // For the automation configuration, which decides whether the automation overlay shows.
    INoxara& noxara;
    TrackLane* trackLane = nullptr;
};
} // namespace nox
