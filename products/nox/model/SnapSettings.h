#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// The key editor's snap grid, a handle on its SNAP_SETTINGS tree (copies share the tree).
class SnapSettings
{
public:
    static const juce::Identifier SNAP_SETTINGS;
    static const juce::Identifier enabled;
    static const juce::Identifier quantizeValue;

    explicit SnapSettings (juce::ValueTree tree);

    // The grid step in ticks: 0 when snapping is switched off; a missing quantize value
    // means sixteenths.
    int toSnapTicks() const;

    // Moves ticks down to the grid line at or before them (negative ticks towards zero).
    // Holding Control bypasses the grid.
    int snapToFloor (int ticks) const;

    // As snapToFloor, but never shorter than one grid step.
    int snapDurationToFloor (int durationTicks) const;

    juce::ValueTree tree;
};
} // namespace nox
