#pragma once

#include "standin/score/ScoreModel.h"

#include <optional>

namespace standin
{
// The stand-in's own small reading of a chord name typed into a new chord symbol: a root letter
// A to G with at most one "#" or "b", then the host's suffix texts one after another (each the
// longest that fits; spaces and brackets between them are skipped), then an optional "/" and a
// bass letter with its accidental. The root is placed in the octave from C3 (48, diatonic 28),
// the bass at or below it. The close-position pitches are the root and every interval of the
// suffixes, reduced into the octave above the root and sorted, with a slash bass below them.
// A name it cannot read in full gives nothing.
class ChordSymbolTable
{
public:
    static std::optional<ScoreModel::ChordFacts> read (const juce::String& name);
};
} // namespace standin
