/*
 * Searches the neck for the shapes that sound a chord, then filters, ranks and converts them.
 * calculateVariations drives it: it stores the open pitch classes, lets findChordFingerings
 * collect candidates window by window, and drops those that isValid or the finger count rejects.
 * The rest are sorted, stripped of repeats, scored and turned into Fingering objects. The search
 * reads openPitchClasses, so these must be set before it runs.
 */
#include "products/tzq/FingeringCalculator.h"

#include "products/tzq/GuitarTuning.h"

#include <algorithm>
#include <map>

namespace tzq
{
namespace
{
constexpr int numStrings = 6;
// Fingerings above this fret are not offered, however long the neck.
constexpr int highestFretSearched = 16;
// A window covers its start fret and the four frets above it.
constexpr int windowWidth = 4;
constexpr int maxFingers = 4;
constexpr int maxFrettedSpan = 3;
} // namespace

FingeringCalculator::FingeringCalculator (State stateToUse) : state (std::move (stateToUse))
{
}

std::vector<Fingering> FingeringCalculator::calculateVariations (const Chord& chord)
{
    // Read anew on each call, so the result follows the tuning the state holds now.
    const auto tuning = GuitarTuning::fromString (state.getTree()[State::guitarTuning].toString());
    for (int i = 0; i < numStrings; ++i)
        openPitchClasses[(size_t) i] = pitchClass (tuning.getOpenStringMidiPitchLowToHigh (i));

    const auto simpleChord = makeSimpleChord (chord);
    // With no tones to find, the search would accept the shape with all strings muted.
    if (simpleChord.pitchClasses.empty())
        return {};

    const auto fretLimit = std::min (fretboard.getNumFrets(), highestFretSearched);

    std::vector<Frets> candidates;
    // With a limit of 16 the starts run from 0 to 12, the last window covering frets 12 to 16. A
    // limit below 4 gives no window at all.
    for (int windowStart = 0; windowStart <= fretLimit - windowWidth; ++windowStart)
    {
        Frets frets;
        frets.fill (-1);
        std::unordered_set<int> sounding;
        findChordFingerings (simpleChord, frets, 0, windowStart, sounding, candidates);
    }

    std::vector<FingeringInfo> kept;
    for (const auto& frets : candidates)
    {
        if (! isValid (frets))
            continue;
        const auto info = analyzeFingers (frets);
        if (info.fingers <= maxFingers)
            kept.push_back (info);
    }

    // Neighbouring windows overlap, so one fingering can be found more than once.
    const auto byFrets = [] (const FingeringInfo& a, const FingeringInfo& b) { return a.frets < b.frets; };
    // std::unique drops only neighbouring equals, so the sort has to come first.
    std::sort (kept.begin(), kept.end(), byFrets);
    kept.erase (std::unique (kept.begin(), kept.end(),
                             [] (const FingeringInfo& a, const FingeringInfo& b) { return a.frets == b.frets; }),
                kept.end());

    // Stable, so equal scores stay in fret order and the first suggestion never depends on
    // the sort's whims.
    std::vector<std::pair<int, FingeringInfo>> ranked;
    ranked.reserve (kept.size());
    for (const auto& info : kept)
        ranked.emplace_back (scoreFingering (info.frets), info);
    std::stable_sort (ranked.begin(), ranked.end(),
                      [] (const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Fingering> variations;
    variations.reserve (ranked.size());
    for (const auto& entry : ranked)
        variations.push_back (toAppFingering (entry.second));
    return variations;
}

FingeringCalculator::SimpleChord FingeringCalculator::makeSimpleChord (const Chord& chord) const
{
    SimpleChord simple;
    for (auto pitch : chord.getMidiPitches())
        simple.pitchClasses.insert (pitchClass (pitch));
    return simple;
}

void FingeringCalculator::findChordFingerings (const SimpleChord& chord, Frets& frets, int stringIndex,
                                               int windowStart, std::unordered_set<int>& sounding,
                                               std::vector<Frets>& out) const
{
    if (stringIndex == numStrings)
    {
        // A shape counts only when every chord tone sounds; repeated tones are welcome.
        for (auto pc : chord.pitchClasses)
            if (! sounding.contains (pc))
                return;
        out.push_back (frets);
        return;
    }

    // Only chord tones are ever added, so this many tones still have to be found on the
    // strings left; when they are fewer, no fingering below this point can sound the chord.
    // Cutting here changes nothing in the result and keeps chords with many tones cheap.
    const auto tonesMissing = chord.pitchClasses.size() - sounding.size();
    // A chord of seven tones stops at the first string, as 7 > 6. The unsigned subtraction cannot
    // wrap, since sounding holds nothing but chord tones.
    if (tonesMissing > (size_t) (numStrings - stringIndex))
        return;

    const auto i = (size_t) stringIndex;

    frets[i] = -1;
    findChordFingerings (chord, frets, stringIndex + 1, windowStart, sounding, out);

    const auto tryFret = [&] (int fret) {
        // Both terms are zero or more, so a plain remainder will do: an open pitch of 40 has class
        // 4, and fret 3 on it gives 7.
        const auto pc = (fret + openPitchClasses[i]) % 12;
        if (! chord.pitchClasses.contains (pc))
            return;

        // Only the call that added a tone may take it out again. If a string before this one
        // already sounds it, erasing it here would lose that string's tone for the remaining
        // tries.
        const bool wasSounding = ! sounding.insert (pc).second;
        frets[i] = fret;
        findChordFingerings (chord, frets, stringIndex + 1, windowStart, sounding, out);
        if (! wasSounding)
            sounding.erase (pc);
    };

    if (windowStart == 0)
        tryFret (0);
    // Starting at 1 keeps the first window from trying the open string twice.
    for (int fret = std::max (windowStart, 1); fret <= windowStart + windowWidth; ++fret)
        tryFret (fret);

    // Hands the array back with this string muted, so no fret from this branch stays behind.
    frets[i] = -1;
}

bool FingeringCalculator::isValid (const Frets& frets)
{
    // -1 stands for none found yet. Open strings count as sounding but not towards the span, since
    // no finger holds them.
    int lowestFretted = -1, highestFretted = -1;
    int firstSounding = -1, lastSounding = -1;

    for (int i = 0; i < numStrings; ++i)
    {
        const auto fret = frets[(size_t) i];
        if (fret >= 1)
        {
            lowestFretted = lowestFretted < 0 ? fret : std::min (lowestFretted, fret);
            highestFretted = std::max (highestFretted, fret);
        }
        if (fret >= 0)
        {
            if (firstSounding < 0)
                firstSounding = i;
            lastSounding = i;
        }
    }

    // Frets 3 and 6 pass, 3 and 7 do not.
    if (lowestFretted >= 1 && highestFretted - lowestFretted > maxFrettedSpan)
        return false;

    // With every string muted, firstSounding stays -1 and the loop never runs, so that shape
    // passes.
    for (int i = firstSounding; i >= 0 && i <= lastSounding; ++i)
        if (frets[(size_t) i] < 0)
            return false;

    return true;
}

FingeringCalculator::FingeringInfo FingeringCalculator::analyzeFingers (const Frets& frets)
{
    FingeringInfo info;
    info.frets = frets;

    // The map is ordered by fret, which makes its first entry the lowest fretted one.
    std::map<int, int> stringsAtFret;
    int openStrings = 0, frettedStrings = 0;
    for (auto fret : frets)
    {
        if (fret >= 1)
        {
            ++stringsAtFret[fret];
            ++frettedStrings;
        }
        else if (fret == 0)
        {
            ++openStrings;
        }
    }

    if (stringsAtFret.empty())
        return info;

    const auto [lowestFret, stringsAtLowest] = *stringsAtFret.begin();
    if (stringsAtLowest >= 2 && openStrings == 0)
    {
        info.hasBarre = true;
        info.barreFret = lowestFret;
        // One finger covers all strings at the lowest fret: 1 3 3 2 1 1 has six fretted strings,
        // three of them at fret 1, so 1 + 6 - 3 = 4 fingers. The shape 0 2 2 0 0 0 has open
        // strings and takes the other branch with 2.
        info.fingers = 1 + frettedStrings - stringsAtLowest;
    }
    else
    {
        info.fingers = frettedStrings;
    }
    return info;
}

int FingeringCalculator::scoreFingering (const Frets& frets)
{
    int soundingStrings = 0, lowestFretted = 0;
    for (auto fret : frets)
    {
        if (fret >= 0)
            ++soundingStrings;
        if (fret >= 1)
            lowestFretted = lowestFretted == 0 ? fret : std::min (lowestFretted, fret);
    }
    // The weights keep the criteria apart: up to fret 16 the position costs at most 1600, less
    // than one string, and six fingers cost 60, less than one fret. For 1 3 3 2 1 1 this gives
    // 60000 - 100 - 40 = 59860.
    return 10000 * soundingStrings - 100 * lowestFretted - 10 * analyzeFingers (frets).fingers;
}

Fingering FingeringCalculator::toAppFingering (const FingeringInfo& info)
{
    Fingering fingering;
    for (int i = 0; i < numStrings; ++i)
    {
        const auto stringNumber = numStrings - i;
        const auto fret = info.frets[(size_t) i];
        if (fret == 0)
            fingering.setStringMode (stringNumber, Fingering::open);
        else if (fret < 0)
            fingering.setStringMode (stringNumber, Fingering::muted);
        else
            fingering.setPlayingSpot (stringNumber, fret, std::nullopt);
    }

    // The barre replaces the spots on its fret, so this must follow the loop that sets them. From
    // 1 3 3 2 1 1 remain a barre at 1 and spots on strings 5, 4 and 3. Pitches don't change,
    // because a barre is found only when no string is open and no fretted note lies below it.
    if (info.hasBarre && info.barreFret >= 1)
    {
        fingering.setBarreAtFret (info.barreFret);
        fingering.clearPlayingSpotsAtFret (info.barreFret);
    }
    return fingering;
}
} // namespace tzq
