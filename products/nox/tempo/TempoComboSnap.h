#pragma once

#include "engine/ui/Combo.h"
#include "products/nox/core/NoxTempoState.h"
#include "products/nox/core/Snapping.h"

namespace nox
{
// The snap step of drawn tempo: "Off" and the note values from a whole note to a
// thirty-second, each item's id its step in ticks. It shows the tempo state's step and a pick
// writes it; snapping switches on with any step and off with "Off".
class TempoComboSnap : public ui::Combo, private juce::ValueTree::Listener
{
public:
    explicit TempoComboSnap (NoxTempoState& state);
    ~TempoComboSnap() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    NoxTempoState& tempoState;
    juce::Colour onColour { 0xfff49f16 }, offColour { 0xfff9b233 }, textColour { 0xff432918 };
    Snapping snapping;
};
} // namespace nox
