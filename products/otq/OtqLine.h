#pragma once

#include "products/otq/OtqChordSegment.h"
#include "products/otq/OtqState.h"
#include "products/otq/Score.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace otq
{
// Turns the chord symbols of one staff into a walking-bass line of quarter notes: a start note
// on each chord's beat (its bass), on chords of three beats or more a jump on the second beat
// (to the closest chord tone, the fifth or the octave, drawn by the state's three weights),
// pre-link notes that walk smoothly, and a link note a step or two from the next chord's start.
class OtqLine
{
public:
    enum class JumpSize
    {
        Closest = 0,
        Fifth = 1,
        Octave = 2
    };

    struct PitchDistance
    {
        std::int32_t pitch;
        std::int32_t distance;
    };

    // Gives a number in [0, 1) for each jump drawn.
    using RandomSource = std::function<float()>;

    explicit OtqLine (OtqState state);

    // The inclusive range of every note; 0..127 until set.
    void setPitchRange (int lowest, int highest);

    // By default every jump draws from a freshly seeded generator, so two runs on the same
    // passage can differ.
    void setRandomSource (RandomSource source);

    // Replaces the notes of the staff's bars with a new line over its chords.
    void generate (Score score, Staff staff);

    // The segments of the last generate, in time order.
    const std::vector<OtqChordSegment>& getSegments() const { return segments; }

    // Draws a jump size with the state's weights (closest 0.5, fifth 1.0, octave 1.0 when
    // unset); all weights 0 always give Closest.
    JumpSize calculateJumpSize();

private:
    void createChordSegments();
    void utilsCreateSegmentsForEmptyBars (const std::vector<Chord>& chords);
    static bool utilsSortChordSegments (const OtqChordSegment& a, const OtqChordSegment& b);
    static std::optional<Chord> utilsGetLastChordInBar (StaffBar staffBar);

    void addStartNotes();
    std::int32_t _calculateSegmentDuration (size_t index) const;
    void _addZoneSlots (size_t index);

    void addLinkNoteCandidates();
    std::vector<std::int32_t> _getLinkNoteCandidatesPitches (const Chord& chord, const Note& nextStart) const;

    void addJumpNotes();
    int _getJumpNotePitchAvoidRepeat (const Note& start, const Chord& chord, OtqJumpDirection direction);
    int _getJumpNotePitch (int startPitch, const std::vector<int>& chordPitches, OtqJumpDirection direction,
                           JumpSize size) const;

    void electLinkNotes();

    void fillPreLinkZone();
    std::vector<int> _getPreLinkZoneIndexes (const OtqChordSegment& segment) const;
    std::vector<int> _getUnusedPitches (const OtqChordSegment& segment) const;
    std::optional<int> _getAdjacentRightPitchForLinkingSlot (size_t segmentIndex, int zoneIndex) const;
    std::optional<PitchDistance> _getClosestToAnchors (const std::vector<int>& candidates, int left, int right,
                                                       const std::vector<int>& excluded) const;
    std::optional<PitchDistance> _getShortestPathAdjacentsMoop (int candidate, int left, int right,
                                                                const std::vector<int>& excluded) const;
    std::vector<int> getOctavesWithinRangeForPitch (int pitch) const;

    void writeScore();
    static void utilsSetOctaveToMatchMidiNumber (music::Pitch& pitch, int midiNumber);

    int foldIntoRange (int pitch) const;

    std::int32_t beatTicks = 256;
    std::optional<Score> score;
    std::optional<Staff> staff;
    BarTimeline timeline;
    std::vector<OtqChordSegment> segments;
    std::int32_t lowestPitch = 0;
    std::int32_t highestPitch = 127;
    OtqState state;
    RandomSource random;
};
} // namespace otq
