#pragma once

#include "products/nox/core/NoxTempoState.h"
#include "products/nox/editor/lanekit/TrayHelmet.h"
#include "products/nox/tempo/ChompBtn.h"
#include "products/nox/tempo/NodeReachShapeSwitch.h"
#include "products/nox/tempo/Pendulum.h"
#include "products/nox/tempo/TempoComboSnap.h"
#include "products/nox/tempo/ToggleSizeKnob.h"

namespace nox
{
// The tempo tray's control strip, left of the tempo lane: the snap step, the chomp switch and
// the shape of new nodes in a column under their labels, the size lever below them, and the
// bpm range pendulum at the right. Every control writes the tempo state and follows it.
class TempoHelmet : public TrayHelmet
{
public:
    explicit TempoHelmet (NoxTempoState& state);

    void paint (juce::Graphics& g) override;
    void resized() override;

    Pendulum& getPendulum() { return pendulum; }
    TempoComboSnap& getComboSnap() { return comboSnap; }
    NodeReachShapeSwitch& getReachShapeSwitch() { return reachShapeSwitch; }
    ChompBtn& getChompBtn() { return chompBtn; }
    ToggleSizeKnob& getSizeKnob() { return sizeKnob; }

    static constexpr juce::uint32 backgroundArgb = 0xfff9b233;

private:
    juce::Colour backgroundColour { backgroundArgb }, labelColour { 0xff432918 };
    int pendulumWidth = 40, pendulumHeight = 200, knobTop = 120;
    NoxTempoState& tempoState;
    Pendulum pendulum;
    TempoComboSnap comboSnap;
    NodeReachShapeSwitch reachShapeSwitch;
    ChompBtn chompBtn;
    ToggleSizeKnob sizeKnob;
};
} // namespace nox
