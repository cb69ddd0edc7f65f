/*
 * Reads a chord symbol out of a property tree and works out which intervals and spelled pitches it
 * stands for. The getters fetch plain numbers and texts, while the pitch and suffix lists are
 * parsed from comma-joined text on every call. From there the path is one way: suffix text becomes
 * suffix ids, stepsOfSuffix turns each id into intervals, and calcStaffPitches stacks those
 * intervals on the root. Nothing is cached, so a change to the tree shows in the next call. The
 * MIDI pitch list takes no part in this calculation.
 */
#include "products/otq/Chord.h"

#include "engine/music/Utils.h"

#include <span>

namespace otq
{
const juce::Identifier Chord::CHORD ("CHORD");
const juce::Identifier Chord::barId ("barId");
const juce::Identifier Chord::pos ("pos");
const juce::Identifier Chord::name ("name");
const juce::Identifier Chord::chromaticBass ("chromaticBass");
const juce::Identifier Chord::diatonicBass ("diatonicBass");
const juce::Identifier Chord::chromaticRoot ("chromaticRoot");
const juce::Identifier Chord::diatonicRoot ("diatonicRoot");
const juce::Identifier Chord::pitchList ("pitchList");
const juce::Identifier Chord::suffixList ("suffixList");

namespace
{
using Type = music::Interval::Type;

// One interval above the root: the scale-step number counted from 1 as the root, so 9 is an octave
// plus a second, and the quality that fixes its exact size.
struct Step
{
    int number;
    Type type;
};

// The intervals each suffix adds above the root. Alterations ("b9", "#11" ...) and markers
// ("omit3", "alt" ...) add none: the host's pitch list carries them.
std::span<const Step> stepsOfSuffix (ChordSuffix::Id id)
{
    // The tables are static because the function returns a span, which only points at them; an
    // array local to the call would be gone before the caller read it.
    static constexpr Step maj[] { { 3, Type::Maj }, { 5, Type::Per } };
    static constexpr Step min[] { { 3, Type::Min }, { 5, Type::Per } };
    static constexpr Step dim[] { { 3, Type::Min }, { 5, Type::Dim } };
    static constexpr Step aug[] { { 3, Type::Maj }, { 5, Type::Aug } };
    static constexpr Step fifth[] { { 5, Type::Per } };
    static constexpr Step dom7[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Min } };
    static constexpr Step maj7[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Maj } };
    static constexpr Step dim7[] { { 3, Type::Min }, { 5, Type::Dim }, { 7, Type::Dim } };
    static constexpr Step halfDim[] { { 3, Type::Min }, { 5, Type::Dim }, { 7, Type::Min } };
    static constexpr Step dom9[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Min }, { 9, Type::Maj } };
    static constexpr Step maj9[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Maj }, { 9, Type::Maj } };
    static constexpr Step dim9[] { { 3, Type::Min }, { 5, Type::Dim }, { 7, Type::Dim }, { 9, Type::Maj } };
    static constexpr Step dom11[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Min }, { 9, Type::Maj }, { 11, Type::Per } };
    static constexpr Step maj11[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Maj }, { 9, Type::Maj }, { 11, Type::Per } };
    static constexpr Step dim11[] { { 3, Type::Min }, { 5, Type::Dim }, { 7, Type::Dim }, { 9, Type::Maj }, { 11, Type::Per } };
    // The thirteenth chords go from the 9th straight to the 13th. The 11th is left out here,
    // although the eleventh chords above include it.
    static constexpr Step dom13[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Min }, { 9, Type::Maj }, { 13, Type::Maj } };
    static constexpr Step maj13[] { { 3, Type::Maj }, { 5, Type::Per }, { 7, Type::Maj }, { 9, Type::Maj }, { 13, Type::Maj } };
    static constexpr Step dim13[] { { 3, Type::Min }, { 5, Type::Dim }, { 7, Type::Dim }, { 9, Type::Maj }, { 13, Type::Maj } };
    static constexpr Step add2[] { { 2, Type::Maj } };
    static constexpr Step add4[] { { 4, Type::Per } };
    static constexpr Step add9[] { { 9, Type::Maj } };
    static constexpr Step add13[] { { 13, Type::Maj } };
    static constexpr Step sixNine[] { { 6, Type::Maj }, { 9, Type::Maj } };
    static constexpr Step sus2[] { { 2, Type::Maj }, { 5, Type::Per } };
    static constexpr Step sus4[] { { 4, Type::Per }, { 5, Type::Per } };
    // Table order is the order of the results, so this suffix yields its 9th before its 5th.
    static constexpr Step sus9[] { { 9, Type::Maj }, { 5, Type::Per } };
    static constexpr Step sus24[] { { 2, Type::Maj }, { 4, Type::Per }, { 5, Type::Per } };

    // The case numbers are positions in the suffix text table of ChordSuffix.cpp, so moving an
    // entry there changes the meaning of a case here. For example "halfdim" is entry 9 and gives
    // Min3, Dim5, Min7.
    switch (id)
    {
        case 1:  return maj;
        case 2:  return min;
        case 3:  return dim;
        case 4:  return aug;
        case 5:  return fifth;
        case 6:  return dom7;
        case 7:  return maj7;
        case 8:  return dim7;
        case 9:  return halfDim;
        case 10: return dom9;
        case 11: return maj9;
        case 12: return dim9;
        case 13: return dom11;
        case 14: return maj11;
        case 15: return dim11;
        case 16: return dom13;
        case 17: return maj13;
        case 18: return dim13;
        case 28: return add2;
        case 29: return add4;
        case 30: return add9;
        case 31: return add13;
        case 32: // "6/9"
        case 33: return sixNine;  // "add6/9"
        case 34: return sus2;
        case 35: return sus4;
        case 36: return sus9;
        case 37: return sus24;
        // Ids 0, 19 to 27 and 38 to 42 end here. The empty span makes the caller's loop run zero
        // times, so such a suffix adds nothing and raises no error.
        default: return {};
    }
}
} // namespace

Chord::Chord() : tree (CHORD) {}

// Wraps the given tree without copying it or checking its type. On an invalid tree every getter
// returns its default.
Chord::Chord (juce::ValueTree t) : tree (std::move (t)) {}

int Chord::getBarId() const { return tree.getProperty (barId, 0); }
int Chord::getPos() const { return tree.getProperty (pos, 0); }
juce::String Chord::getName() const { return tree.getProperty (name).toString(); }
// A missing bass reads as 0 and cannot be told from a stored 0, unlike the root below, whose
// default is -1.
int Chord::getChromaticBass() const { return tree.getProperty (chromaticBass, 0); }
int Chord::getDiatonicBass() const { return tree.getProperty (diatonicBass, 0); }
int Chord::getChromaticRoot() const { return tree.getProperty (chromaticRoot, -1); }
int Chord::getDiatonicRoot() const { return tree.getProperty (diatonicRoot, -1); }

ChordPitchList Chord::getPitchList() const
{
    // The list is a snapshot parsed from the text; changing it does not change the tree. A missing
    // property reads as empty text and so gives an empty list.
    return ChordPitchList::fromString (tree.getProperty (pitchList).toString());
}

ChordSuffixList Chord::getSuffixList() const
{
    return ChordSuffixList::fromString (tree.getProperty (suffixList).toString());
}

std::vector<music::Interval> Chord::calcIntervals() const
{
    std::vector<music::Interval> intervals;
    // The list is kept in a local because getSuffixes returns a reference into it. Looping
    // directly over getSuffixList().getSuffixes() would leave that reference pointing into a
    // destroyed temporary.
    const auto suffixes = getSuffixList();

    for (const auto& suffix : suffixes.getSuffixes())
    {
        for (const auto& step : stepsOfSuffix (suffix.getId()))
        {
            music::Interval interval { step.number, Type::Per };
            interval.setTypeSafe (step.type);
            intervals.push_back (interval);
        }
    }

    return intervals;
}

std::vector<music::Pitch> Chord::calcStaffPitches() const
{
    const auto root = music::Pitch::fromDiatonicNumberAndMidiNumber (getDiatonicRoot(), getChromaticRoot());

    // Every interval is measured from the root, not from the pitch before it. The suffixes "m" and
    // "7" therefore give six pitches, the root and five above it, with the third and fifth
    // positions both present twice. A chord without suffixes gives the root alone.
    std::vector<music::Pitch> pitches { root };
    for (const auto& interval : calcIntervals())
        pitches.push_back (music::Utils::transposePitchByInterval (root, interval));

    return pitches;
}
} // namespace otq
