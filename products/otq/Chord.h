#pragma once

#include "engine/music/Interval.h"
#include "engine/music/Pitch.h"
#include "products/otq/ChordPitchList.h"
#include "products/otq/ChordSuffixList.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace otq
{
// A chord symbol of the fetched passage: where it stands, its bass and root as the host
// reports them, its MIDI pitches and its suffixes. A handle: copies share the tree.
class Chord
{
public:
    static const juce::Identifier CHORD;
    static const juce::Identifier barId;
    static const juce::Identifier pos;
    static const juce::Identifier name;
    static const juce::Identifier chromaticBass;
    static const juce::Identifier diatonicBass;
    static const juce::Identifier chromaticRoot;
    static const juce::Identifier diatonicRoot;
    static const juce::Identifier pitchList;
    static const juce::Identifier suffixList;

    Chord();
    explicit Chord (juce::ValueTree tree);

    int getBarId() const;
    int getPos() const;
    juce::String getName() const;
    int getChromaticBass() const;
    int getDiatonicBass() const;
    // The root's numbers are -1 when the host sent none.
    int getChromaticRoot() const;
    int getDiatonicRoot() const;
    ChordPitchList getPitchList() const;
    ChordSuffixList getSuffixList() const;

    // The intervals above the root that the suffixes stand for, suffix by suffix, nothing
    // merged: "m" then "7" gives Min3, Per5, Maj3, Per5, Min7.
    std::vector<music::Interval> calcIntervals() const;

    // The root spelled from its diatonic and chromatic numbers, then the root moved by each
    // interval of calcIntervals, in that order.
    std::vector<music::Pitch> calcStaffPitches() const;

    juce::ValueTree tree;
};
} // namespace otq
