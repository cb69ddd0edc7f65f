/*
 * Builds a bass line in passes over a list of chord segments, each pass reading what the earlier
 * ones left there. Chords, including repeats for bars without any, become sorted segments; each
 * gets a start note, a length in beats and empty slots, which are then filled with jump, link and
 * connecting pitches. Only the last pass touches the staff's notes. Pitches are moved by whole
 * octaves to fit the range, and a slot that finds no pitch stays empty and sounds as a beat of
 * silence.
 */
#include "products/otq/OtqLine.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>

namespace otq
{
namespace
{
// The remainder keeps the sign of the number, so a negative number never shares a class
// with a non-negative one.
int pitchClass (int pitch)
{
    return pitch % 12;
}

// Remainder in 0..11 for negative values too, where % alone would give a negative one: -10 becomes
// 2, not -10.
std::int64_t floorMod12 (std::int64_t value)
{
    const auto r = value % 12;
    return r < 0 ? r + 12 : r;
}

// Octave moves go in whole octaves, so they end for every input, negative ones included.
int lowestOctaveFrom (int pitch, std::int64_t bound)
{
    // Adds to the bound the steps up to the pitch's next octave: pitch 30 with bound 40 gives 40 +
    // 2 = 42.
    return (int) (bound + floorMod12 ((std::int64_t) pitch - bound));
}

// The lowest number >= bound an octave multiple away, when the pitch lies below the bound.
int raiseTo (int pitch, std::int64_t bound)
{
    return pitch >= bound ? pitch : lowestOctaveFrom (pitch, bound);
}

// The highest number <= bound an octave multiple away, when the pitch lies above the bound.

int lowerTo (int pitch, std::int64_t bound)
{
    if (pitch <= bound)
        return pitch;
    // Mirror image of lowestOctaveFrom, measured down from the bound: pitch 70 with bound 60 gives
    // 60 - 2 = 58.
    return (int) (bound - floorMod12 (bound - (std::int64_t) pitch));
}

// Subtracts in 64 bits, so pitches far apart cannot overflow, and caps the result to fit an int.
int distance (int a, int b)
{
    return (int) std::min<std::int64_t> (std::llabs ((std::int64_t) a - b), INT32_MAX);
}

// Puts a chord tone between from and from + 12. From 40, chord tone 67 exceeds 52 and drops to 43.
// A tone of the same pitch class can land on from itself, which the jump code treats as a repeat.
int placeUp (int chordPitch, int from)
{
    const int t = chordPitch >= from ? chordPitch : raiseTo (chordPitch, from);
    return lowerTo (t, (std::int64_t) from + 12);
}

// Same idea downwards, between from - 12 and from: with from 40, chord tone 67 becomes 31.
int placeDown (int chordPitch, int from)
{
    const int t = chordPitch <= from ? chordPitch : lowerTo (chordPitch, from);
    return raiseTo (t, (std::int64_t) from - 12);
}
} // namespace

OtqLine::OtqLine (OtqState s)
    : state (std::move (s)),
      random ([] { return juce::Random().nextFloat(); })
{
}

void OtqLine::setPitchRange (int lowest, int highest)
{
    lowestPitch = lowest;
    highestPitch = highest;
}

void OtqLine::setRandomSource (RandomSource source)
{
    random = std::move (source);
}

// The order of the passes matters: slots need the start notes, link candidates need the next
// segment's start, and filling the zone needs both the jump and the link already in place.
void OtqLine::generate (Score newScore, Staff newStaff)
{
    score = std::move (newScore);
    staff = std::move (newStaff);
    // Segments of an earlier run must go first, as the next pass only appends.
    segments.clear();

    createChordSegments();

    // The bars stay as they are for the whole run; read them once.
    timeline = score->getTimeline();

    addStartNotes();

    // Runs after all start notes exist, because a segment's length depends on the start of the one
    // after it.
    for (size_t i = 0; i < segments.size(); ++i)
    {
        segments[i].duration = _calculateSegmentDuration (i);
        _addZoneSlots (i);
    }

    addLinkNoteCandidates();
    addJumpNotes();
    electLinkNotes();
    fillPreLinkZone();
    writeScore();
}

// Raises first and lowers second, so the upper bound has the last word. The result is sure to lie
// in the range only when that spans at least twelve consecutive numbers, enough to hold every
// pitch class.
int OtqLine::foldIntoRange (int pitch) const
{
    return lowerTo (raiseTo (pitch, lowestPitch), highestPitch);
}

//==============================================================================
void OtqLine::createChordSegments()
{
    const auto chords = staff->getAllChords();

    for (const auto& chord : chords)
        segments.emplace_back (chord);

    utilsCreateSegmentsForEmptyBars (chords);

    // Repeats were appended behind the real chords, so sorting brings them into time order; later
    // passes treat index + 1 as the next chord. Being stable, it keeps the reading order of chords
    // at the same place.
    std::stable_sort (segments.begin(), segments.end(), utilsSortChordSegments);
}

// Walks the score's bars in list order and carries the latest chord forward into bars that have
// none. Bars before the first chord get nothing.
void OtqLine::utilsCreateSegmentsForEmptyBars (const std::vector<Chord>& chords)
{
    const auto barList = score->findBarList();
    if (! barList)
        return;

    std::set<int> barsWithChords;
    for (const auto& chord : chords)
        barsWithChords.insert (chord.getBarId());

    // The first staff bar of each number, found once rather than searched for every bar.
    std::unordered_map<int, StaffBar> staffBars;
    if (const auto list = staff->findStaffBarList())
        for (const auto& child : *list)
            staffBars.try_emplace (StaffBar { child }.getBarNumber(), StaffBar { child });

    std::optional<Chord> lastChord;

    for (const auto& child : *barList)
    {
        const int barNumber = Bar (child).getBarNumber();

        if (barsWithChords.count (barNumber) > 0)
        {
            const auto staffBar = staffBars.find (barNumber);
            // A bar with chords but no staff bar of that number resets the carried chord, so the
            // empty bars after it stay without a repeat until another chord is found.
            lastChord = staffBar != staffBars.end() ? utilsGetLastChordInBar (staffBar->second) : std::nullopt;
            continue;
        }

        if (! lastChord)
            continue;

        const auto& from = lastChord->tree;
        Chord repeat;
        auto& t = repeat.tree;
        // The repeat takes this bar's number and position 0; the other properties come from the
        // carried chord, with 0 for a missing bass and -1 for a missing root.
        t.setProperty (Chord::barId, barNumber, nullptr);
        t.setProperty (Chord::pos, 0, nullptr);
        t.setProperty (Chord::name, from.getProperty (Chord::name).toString(), nullptr);
        t.setProperty (Chord::pitchList, lastChord->getPitchList().toString(), nullptr);
        t.setProperty (Chord::chromaticBass, (int) from.getProperty (Chord::chromaticBass, 0), nullptr);
        t.setProperty (Chord::diatonicBass, (int) from.getProperty (Chord::diatonicBass, 0), nullptr);
        t.setProperty (Chord::diatonicRoot, (int) from.getProperty (Chord::diatonicRoot, -1), nullptr);
        t.setProperty (Chord::chromaticRoot, (int) from.getProperty (Chord::chromaticRoot, -1), nullptr);
        t.setProperty (Chord::suffixList, lastChord->getSuffixList().toString(), nullptr);

        segments.emplace_back (repeat);
    }
}

// Orders by bar, then by position. Equal places compare false both ways, as the sort requires.
bool OtqLine::utilsSortChordSegments (const OtqChordSegment& a, const OtqChordSegment& b)
{
    const int barA = a.chord.getBarId(), barB = b.chord.getBarId();
    if (barA != barB)
        return barA < barB;
    return a.chord.getPos() < b.chord.getPos();
}

std::optional<Chord> OtqLine::utilsGetLastChordInBar (StaffBar staffBar)
{
    std::optional<Chord> last;
    for (const auto& child : staffBar.getChordList())
    {
        Chord chord { child };
        // Scans the whole list rather than trusting its order; of two chords at the same greatest
        // position the first listed wins.
        if (! last || chord.getPos() > last->getPos())
            last = chord;
    }

    return last;
}

//==============================================================================
void OtqLine::addStartNotes()
{
    for (auto& segment : segments)
    {
        // To the nearest beat; exactly halfway goes to the later one.
        const auto shifted = (std::int64_t) segment.chord.getPos() + beatTicks / 2;
        // With 256 ticks to a beat, position 127 goes to 0 and 128 goes to 256. The result can
        // reach the end of the bar, so getRealLocation then carries it into the next one.
        const auto rounded = (int) (shifted - shifted % beatTicks);

        const auto location = timeline.getRealLocation (segment.chord.getBarId(), rounded);

        // A segment without a start note stays in the list, but gets length 0 and is skipped when
        // writing.
        if (! timeline.hasBar (location.bar))
            continue;

        Note note;
        note.setBarNumber (location.bar);
        note.setPosition (location.position);
        note.setDuration (beatTicks);
        note.setPitch (foldIntoRange (segment.chord.getChromaticBass()));
        segment.startNote = note;
    }
}

// Ticks from this start note to the next segment's. The last segment has no next start and gets 0,
// as does one with a missing start on either side; two chords rounded to the same beat also give
// 0.
std::int32_t OtqLine::_calculateSegmentDuration (size_t index) const
{
    const auto& segment = segments[index];

    if (! segment.startNote || index + 1 >= segments.size() || ! segments[index + 1].startNote)
        return 0;

    const auto& next = *segments[index + 1].startNote;
    const auto& start = *segment.startNote;

    const auto diff = (std::int64_t) timeline.locationToTicks (next.getBarNumber(), next.getPosition())
                      - timeline.locationToTicks (start.getBarNumber(), start.getPosition());
    return (std::int32_t) juce::jlimit<std::int64_t> (INT32_MIN, INT32_MAX, diff);
}

// Splits the beats into grounding slots (start, and a jump from three beats on) and zone slots,
// whose last one is the link. Four beats give 2 + 2, three give 2 + 1, two give 1 + 1, one gives 1
// + 0, so from one beat up the slots exactly fill the time to the next start. Length 0 still gets
// its start slot.
void OtqLine::_addZoneSlots (size_t index)
{
    auto& segment = segments[index];
    const int beats = segment.duration / beatTicks;

    segment.groundingSlots.clear();
    segment.zoneSlots.clear();

    // The 0 only fills the slot when there is no start note; writeScore skips such segments, so it
    // is never written.
    segment.groundingSlots.push_back ({ segment.startNote ? segment.startNote->getPitch() : 0 });

    if (beats >= 3)
        segment.groundingSlots.push_back ({});

    const int zoneSize = beats >= 3 ? beats - 2 : beats - 1;
    if (zoneSize > 0)
        segment.zoneSlots.resize ((size_t) zoneSize);
}

//==============================================================================
void OtqLine::addLinkNoteCandidates()
{
    for (size_t i = 0; i + 1 < segments.size(); ++i)
        if (segments[i + 1].startNote)
            segments[i].linkCandidates = _getLinkNoteCandidatesPitches (segments[i].chord, *segments[i + 1].startNote);
}

// Picks the chord tones that lead into the next start. With lowest pitch 28, target 41 and chord
// tones 60, 64 and 67, the nearest octaves are 36, 40 and 43; 40 and 43 lie within two semitones
// and are kept.
std::vector<std::int32_t> OtqLine::_getLinkNoteCandidatesPitches (const Chord& chord, const Note& nextStart) const
{
    const int target = nextStart.getPitch();

    std::vector<std::int32_t> candidates;
    std::optional<PitchDistance> nearest;

    const auto chordPitches = chord.getPitchList().getPitches();

    for (int chordPitch : chordPitches)
    {
        // The chord tone's octave nearest the target; the lowest octave always competes.
        const int lowestOctave = raiseTo (pitchClass (chordPitch), lowestPitch);
        PitchDistance best { lowestOctave, distance (target, lowestOctave) };

        // The counter is 64-bit so that stepping past a very high upper bound cannot overflow. The
        // strict comparison leaves a tie, six semitones either way, with the lower octave.
        for (std::int64_t x = (std::int64_t) lowestOctave + 12; x <= highestPitch; x += 12)
            if (distance (target, (int) x) < best.distance)
                best = { (std::int32_t) x, distance (target, (int) x) };

        // The target itself would sound the next start note twice in a row, so it is neither a
        // candidate nor the fallback.
        if (best.distance == 0)
            continue;

        if (best.distance <= 2)
            candidates.push_back (best.pitch);

        if (! nearest || best.distance < nearest->distance)
            nearest = best;
    }

    // With no tone within two semitones, the single nearest one serves as link; the list stays
    // empty only if no tone differed from the target.
    if (candidates.empty() && nearest)
        candidates.push_back (nearest->pitch);

    return candidates;
}

//==============================================================================
void OtqLine::addJumpNotes()
{
    for (size_t i = 0; i < segments.size(); ++i)
    {
        auto& segment = segments[i];
        // Alternates by position in the list, so segments too short for a jump also flip the
        // direction for those after them.
        segment.jumpDirection = i % 2 == 0 ? OtqJumpDirection::Up : OtqJumpDirection::Down;

        if (segment.groundingSlots.size() == 2 && segment.startNote)
            segment.groundingSlots[1].pitch = _getJumpNotePitchAvoidRepeat (*segment.startNote, segment.chord,
                                                                             segment.jumpDirection);
    }
}

// Tries the drawn size first, then the other two in fixed order: a drawn Fifth is followed by
// Closest and Octave. It draws only once, and returns the start pitch only when all three sizes
// end there.
int OtqLine::_getJumpNotePitchAvoidRepeat (const Note& start, const Chord& chord, OtqJumpDirection direction)
{
    const int startPitch = start.getPitch();
    const auto chordPitches = chord.getPitchList().getPitches();

    const auto chosen = calculateJumpSize();
    std::vector<JumpSize> order { chosen };
    for (auto size : { JumpSize::Closest, JumpSize::Fifth, JumpSize::Octave })
        if (size != chosen)
            order.push_back (size);

    for (auto size : order)
    {
        const int pitch = _getJumpNotePitch (startPitch, chordPitches, direction, size);
        // Folding can undo a jump: in 0..127, an octave up from 120 is 132, which folds back to
        // 120, so the next size is tried.
        if (pitch != startPitch)
            return pitch;
    }

    return startPitch;
}

OtqLine::JumpSize OtqLine::calculateJumpSize()
{
    const auto weight = [this] (const juce::Identifier& key, float fallback)
    {
        return (float) state.tree.getProperty (key, fallback);
    };

    const float closest = weight (IDs::jumpToClosestWeight, 0.5f);
    const float fifth = weight (IDs::jumpToFifthWeight, 1.0f);
    const float octave = weight (IDs::jumpToOctaveWeight, 1.0f);

    const float sum = octave + (fifth + closest);
    // Without this exit, x would be 0 and the strict comparisons below would fall through to
    // Octave.
    if (sum == 0.0f)
        return JumpSize::Closest;

    // Lays the weights end to end and picks a point on them. The defaults sum to 2.5: a draw of
    // 0.1 gives 0.25, Closest; 0.4 gives 1.0, Fifth; 0.7 gives 1.75, Octave.
    const float x = sum * random();

    if (closest > x)
        return JumpSize::Closest;
    if (closest + fifth > x)
        return JumpSize::Fifth;
    return JumpSize::Octave;
}

int OtqLine::_getJumpNotePitch (int startPitch, const std::vector<int>& chordPitches, OtqJumpDirection direction,
                                JumpSize size) const
{
    const bool up = direction == OtqJumpDirection::Up;
    const auto place = [&] (int chordPitch) { return up ? placeUp (chordPitch, startPitch)
                                                        : placeDown (chordPitch, startPitch); };
    int pitch = startPitch;

    switch (size)
    {
        case JumpSize::Octave:
            pitch = up ? startPitch + 12 : startPitch - 12;
            break;

        case JumpSize::Fifth:
            // The third listed chord tone serves as the fifth. With fewer tones the pitch stays at
            // the start, which makes the caller move on to another size.
            if (chordPitches.size() >= 3)
                pitch = place (chordPitches[2]);
            break;

        case JumpSize::Closest:
            // Upwards takes the second listed tone, downwards the last. From start 36 with tones
            // 60, 64 and 67 that gives 40 going up and 31 going down.
            if (up && chordPitches.size() >= 2)
                pitch = place (chordPitches[1]);
            else if (! up && ! chordPitches.empty())
                pitch = place (chordPitches.back());
            break;
    }

    // The range wins over the direction: with lowest pitch 28, a jump down from 30 to 19 is raised
    // to 31, above the start.
    return foldIntoRange (pitch);
}

//==============================================================================
void OtqLine::electLinkNotes()
{
    for (size_t i = 0; i + 1 < segments.size(); ++i)
    {
        auto& segment = segments[i];
        // The last candidate in chord order is taken, not the nearest: of 40 and 43 it is 43.
        // Segments without a zone have no room for a link.
        if (! segment.zoneSlots.empty() && ! segment.linkCandidates.empty())
            segment.zoneSlots.back().pitch = segment.linkCandidates.back();
    }
}

// Fills the zone slots before the link with chord tones lying between the neighbouring notes.
void OtqLine::fillPreLinkZone()
{
    for (size_t si = 0; si < segments.size(); ++si)
    {
        auto& segment = segments[si];

        if (! segment.getLinkPitch() || ! segment.getGroundingLastPitch())
            continue;

        auto& zone = segment.zoneSlots;
        const auto nextStart = si + 1 < segments.size() ? segments[si + 1].getStartPitch() : std::nullopt;

        auto indexes = _getPreLinkZoneIndexes (segment);
        // Works backwards from the link, so each slot's right neighbour has had its turn before
        // the slot is filled.
        std::reverse (indexes.begin(), indexes.end());

        for (int e : indexes)
        {
            // Computed anew for each slot, since a pitch just placed counts as used for the next
            // one.
            const auto candidates = _getUnusedPitches (segment);

            // The right anchor is the nearest filled slot, not necessarily the adjacent one, and
            // otherwise the next segment's start. The left anchor below falls back to the last
            // grounding pitch.
            std::optional<int> right;
            for (int k = e + 1; k < (int) zone.size() && ! right; ++k)
                right = zone[(size_t) k].pitch;
            if (! right)
                right = nextStart;

            std::optional<int> left;
            for (int k = e - 1; k >= 0 && ! left; --k)
                left = zone[(size_t) k].pitch;
            if (! left)
                left = segment.getGroundingLastPitch();

            if (! left || ! right)
                continue;

            // Unlike the anchors, exclusions look only at direct neighbours, to keep the same
            // pitch from sounding on two beats in a row.
            std::vector<int> excluded;
            if (auto adjacentRight = _getAdjacentRightPitchForLinkingSlot (si, e))
                excluded.push_back (*adjacentRight);

            const auto adjacentLeft = e > 0 ? zone[(size_t) e - 1].pitch : segment.getGroundingLastPitch();
            if (adjacentLeft)
                excluded.push_back (*adjacentLeft);

            // If no octave of any candidate is allowed, the slot stays empty.
            if (auto best = _getClosestToAnchors (candidates, *left, *right, excluded))
                zone[(size_t) e].pitch = best->pitch;
        }
    }
}

std::vector<int> OtqLine::_getPreLinkZoneIndexes (const OtqChordSegment& segment) const
{
    std::vector<int> indexes;
    // Leaves out the last slot, which holds the link. Adding to e rather than subtracting from the
    // size also copes with an empty zone.
    for (int e = 0; e + 1 < (int) segment.zoneSlots.size(); ++e)
        indexes.push_back (e);
    return indexes;
}

// Chord tones not yet heard in this segment, whatever their octave: with 36 and 43 placed, tones
// 60, 64 and 67 leave only 64.
std::vector<int> OtqLine::_getUnusedPitches (const OtqChordSegment& segment) const
{
    const auto chordPitches = segment.getChordPitches();

    std::vector<int> usedPitches;
    for (const auto* slots : { &segment.groundingSlots, &segment.zoneSlots })
        for (const auto& slot : *slots)
            if (slot.pitch)
                usedPitches.push_back (*slot.pitch);

    std::vector<int> unused;
    for (int chordPitch : chordPitches)
    {
        const bool used = std::any_of (usedPitches.begin(), usedPitches.end(), [chordPitch] (int p)
                                       { return music::Pitch (p).isEqualOrOctaveOf (chordPitch); });
        if (! used)
            unused.push_back (chordPitch);
    }

    // Once every tone is used, all of them compete again, so long zones can still be filled.
    return unused.empty() ? chordPitches : unused;
}

// Returns the direct neighbour's pitch even when it is empty, without searching further right.
std::optional<int> OtqLine::_getAdjacentRightPitchForLinkingSlot (size_t segmentIndex, int zoneIndex) const
{
    const auto& zone = segments[segmentIndex].zoneSlots;

    if (zoneIndex + 1 < (int) zone.size())
        return zone[(size_t) zoneIndex + 1].pitch;

    if (segmentIndex + 1 < segments.size())
        return segments[segmentIndex + 1].getStartPitch();

    return std::nullopt;
}

std::optional<OtqLine::PitchDistance> OtqLine::_getClosestToAnchors (const std::vector<int>& candidates, int left,
                                                                     int right, const std::vector<int>& excluded) const
{
    std::optional<PitchDistance> best;

    for (int candidate : candidates)
    {
        // A candidate whose every octave in range is excluded has nothing to offer; it must
        // not keep the others from filling the slot.
        const auto found = _getShortestPathAdjacentsMoop (candidate, left, right, excluded);
        // Strictly shorter, so on a tie the earlier chord tone stays.
        if (found && (! best || found->distance < best->distance))
            best = found;
    }

    return best;
}

// Scores each octave by its distance to both anchors together. Between anchors 36 and 43, pitch 40
// costs 4 + 3 = 7, while 52 costs 16 + 9 = 25. Equal paths keep the lower octave, as octaves are
// tried upwards.
std::optional<OtqLine::PitchDistance> OtqLine::_getShortestPathAdjacentsMoop (int candidate, int left, int right,
                                                                              const std::vector<int>& excluded) const
{
    std::optional<PitchDistance> best;

    for (int h : getOctavesWithinRangeForPitch (candidate))
    {
        if (std::find (excluded.begin(), excluded.end(), h) != excluded.end())
            continue;

        const auto path = (std::int32_t) std::min<std::int64_t> ((std::int64_t) distance (h, left) + distance (h, right),
                                                                 INT32_MAX);
        if (! best || path < best->distance)
            best = PitchDistance { h, path };
    }

    return best;
}

// Ascending octaves of the pitch inside the range: 64 in 28..60 gives 28, 40 and 52. Empty when
// none fits.
std::vector<int> OtqLine::getOctavesWithinRangeForPitch (int pitch) const
{
    std::vector<int> octaves;
    for (std::int64_t x = lowestOctaveFrom (pitch, lowestPitch); x <= highestPitch; x += 12)
        octaves.push_back ((int) x);
    return octaves;
}

//==============================================================================
void OtqLine::writeScore()
{
    // Happens even if no segment follows, so a staff without chords ends up with no notes.
    staff->clearNotes();

    // The first staff bar of each number; notes for bars the staff lacks are dropped.
    std::map<int, StaffBar> staffBars;
    if (const auto list = staff->findStaffBarList())
        for (const auto& child : *list)
            staffBars.emplace (StaffBar (child).getBarNumber(), StaffBar (child));

    for (const auto& segment : segments)
    {
        if (! segment.startNote)
            continue;

        const auto tones = segment.chord.calcStaffPitches();
        Poser location { segment.startNote->getBarNumber(), segment.startNote->getPosition() };

        // Grounding slots come before zone slots in time, so one running location serves both.
        for (const auto* slots : { &segment.groundingSlots, &segment.zoneSlots })
        {
            for (const auto& slot : *slots)
            {
                if (slot.pitch)
                {
                    const int pitch = *slot.pitch;

                    Note note;
                    note.setBarNumber (location.bar);
                    note.setPosition (location.position);
                    note.setPitch (pitch);
                    note.setDuration (beatTicks);

                    // Finds the chord tone of the same pitch class to borrow its spelling. A pitch
                    // with no match is still written, but without diatonic pitch and info.
                    const auto tone = std::find_if (tones.begin(), tones.end(), [pitch] (const music::Pitch& t)
                                                    { return pitchClass (t.getMidiNumber()) == pitchClass (pitch); });
                    if (tone != tones.end())
                    {
                        auto spelled = *tone;
                        utilsSetOctaveToMatchMidiNumber (spelled, pitch);
                        note.setDiatonicPitch (spelled.getDiatonicNumber());
                        note.setInfo ("StaffPitch:" + spelled.toString());
                    }

                    if (const auto found = staffBars.find (location.bar); found != staffBars.end())
                        found->second.addNote (note);
                }

                // Advances for empty slots too, which keeps later notes on their beats, and
                // carries the location across bar lines.
                location = timeline.getRealLocation (location.bar, location.position + beatTicks);
            }
        }
    }
}

// Tries octaves -1 to 9 and keeps the one whose MIDI number comes closest, skipping those outside
// 0..127. This needs no assumption about how a spelling maps to its octave.
void OtqLine::utilsSetOctaveToMatchMidiNumber (music::Pitch& pitch, int midiNumber)
{
    const int original = pitch.getOctave();
    std::optional<int> bestOctave;
    int bestDistance = 0;

    for (int octave = -1; octave <= 9; ++octave)
    {
        pitch.setOctave (octave);
        const int midi = pitch.getMidiNumber();
        if (midi < 0 || midi > 127)
            continue;

        if (! bestOctave || distance (midi, midiNumber) < bestDistance)
        {
            bestOctave = octave;
            bestDistance = distance (midi, midiNumber);
        }
    }

    // The search has changed the pitch along the way, so the octave must be set once more, to the
    // original if nothing fitted.
    pitch.setOctave (bestOctave.value_or (original));
}
} // namespace otq
