#pragma once

#include "products/nox/editor/AudioLane.h"
#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/lanekit/ToolsTargetComponent.h"
#include "products/nox/lanes/AutomationLane.h"
#include "products/nox/lanes/PianoRollLane.h"
#include "products/nox/lanes/VelocityLane.h"

namespace nox
{
class INoxara;
class Tool;
class TrackStyleSvc;

// The right-hand part of one staff's track row: the audio lane for an audio staff; otherwise
// the piano roll over the whole row with at most one overlay over its lower half, the velocity
// lane or one configured automation lane, as the staff's metadata says.
class TrackLane : public tools::ToolsTargetComponent, private juce::ValueTree::Listener
{
public:
    TrackLane (Staff staff, INoxara& noxara, LaneContext context, Tool* rollGridTool, TrackStyleSvc& styles);
    ~TrackLane() override;

    void syncContentFromTrack();
    // Creates the staff's metadata when missing.
    void syncOverlayFromTrack();

    // Whether the automation overlay shows the configured lane `laneId`; creates nothing.
    bool auLaneIsVisible (int laneId) const;

    void resized() override;

    // An audio staff's row shows its waveform instead of a piano roll.
    bool isAudio() const;

    const Staff& getStaff() const { return staff; }
    roll::RollPort& getRollPort() { return pianoRollLane.getRollPort(); }
    au::AuCon& getAuCon() { return automationLane.getAuCon(); }
    ve::VelCon& getVelCon() { return velocityLane.getVelCon(); }
    PianoRollLane& getPianoRollLane() { return pianoRollLane; }
    AutomationLane& getAutomationLane() { return automationLane; }
    VelocityLane& getVelocityLane() { return velocityLane; }
    AudioLane& getAudioLane() { return audioLane; }

    // The right-most strip of the piano roll that an overlay leaves uncovered.
    static constexpr int overlayRightMargin = 20;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void hideOverlays();

    INoxara& noxara;
    Staff staff;
    PianoRollLane pianoRollLane;
    AutomationLane automationLane;
    VelocityLane velocityLane;
    AudioLane audioLane;
    au::AuCon& auCon;
};
} // namespace nox
