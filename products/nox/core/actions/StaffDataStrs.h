#pragma once

#include "products/nox/model/Staff.h"

#include <vector>

namespace nox
{
class Score;
}

namespace nox::actions
{
// The "id" of every staff of the score's staff list, in list order; -1 for a staff without one.
std::vector<int> listStaffIds (const Score& score);

// "<staff id>;<T|F>;<every staff id in list order, joined by ','>", e.g. "2;T;1,2,3". The list
// tells the score side which tracks are open, so it can clear the solo of the others.
juce::String buildStaffSoloDataStr (Staff& staff, bool solo, Score& score);

// "<staff id>,<M|H|N>" for muted, half-muted and not muted; nothing after the comma for a
// value outside those three.
juce::String buildStaffMuteDataStr (Staff& staff, Staff::Mute mute);

// "staffIndex:<id>|name:<name>|shortName:<short name>", the names escaped with
// escapeDataStrText so that no name can add or cut a pair.
juce::String buildSetTrackPropsDataStr (const Staff& staff);
} // namespace nox::actions
