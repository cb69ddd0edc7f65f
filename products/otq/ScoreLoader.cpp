/*
 * Rebuilds the score model from a parsed JSON reply. load empties the score, adds the bars of
 * "barList", then adds the staves of "staffList" and hands their bar items to loadStaffBar, which
 * passes chord entries on to loadChord. Malformed items are left out one by one, so a damaged
 * entry costs only itself and the rest still loads.
 */
#include "products/otq/ScoreLoader.h"

#include "engine/utils/VarInt.h"

#include <algorithm>
#include <iterator>

namespace otq
{
namespace
{
// juce::var counts arrays as objects too; only a JSON object is one here.
bool isObject (const juce::var& v)
{
    return v.getDynamicObject() != nullptr;
}

// A string, a double or a bool does not count, and neither does the void value a missing key
// gives.
bool isIntegerValue (const juce::var& v)
{
    return v.isInt() || v.isInt64();
}

// Chord numbers far beyond any pitch are a damaged reply: spelling them would overflow.
constexpr int maxChordNumberMagnitude = 10000;

bool isPlausibleChordNumber (int number)
{
    return number >= -maxChordNumberMagnitude && number <= maxChordNumberMagnitude;
}

void loadChord (const juce::var& entry, int barNumber, StaffBar& bar)
{
    // The indices 0 to 3 used below depend on this order; change both together.
    const int numbers[] = { VarInt::read (entry["chromaticBass"]), VarInt::read (entry["diatonicBass"]),
                            VarInt::read (entry["diatonicRoot"]), VarInt::read (entry["chromaticRoot"]) };

    // One number outside -10000 to 10000 drops the whole chord before anything is attached to the
    // bar; 10000 itself still passes.
    if (! std::all_of (std::begin (numbers), std::end (numbers), isPlausibleChordNumber))
        return;

    Chord chord;
    auto& t = chord.tree;

    t.setProperty (Chord::name, entry["name"].toString(), nullptr);
    t.setProperty (Chord::chromaticBass, numbers[0], nullptr);
    t.setProperty (Chord::diatonicBass, numbers[1], nullptr);
    t.setProperty (Chord::diatonicRoot, numbers[2], nullptr);
    t.setProperty (Chord::chromaticRoot, numbers[3], nullptr);
    t.setProperty (Chord::barId, barNumber, nullptr);
    t.setProperty (Chord::pos, VarInt::read (entry["pos"]), nullptr);

    // Without an array the property stays absent rather than empty.
    if (const auto* pitches = entry["pitchList"].getArray())
        t.setProperty (Chord::pitchList, ChordPitchList (*pitches).toString(), nullptr);

    if (const auto* suffixes = entry["suffixList"].getArray())
    {
        std::vector<juce::String> texts;
        for (const auto& s : *suffixes)
            texts.push_back (s.toString());
        t.setProperty (Chord::suffixList, ChordSuffixList::fromSibeliusStringList (texts).toString(), nullptr);
    }

    bar.addChord (chord);
}
} // namespace

bool ScoreLoader::load (const juce::var& reply)
{
    // Clearing comes before the check, so a false result leaves an empty score and not the
    // previous passage.
    score.clear();

    if (! isObject (reply))
        return false;

    if (const auto* bars = reply["barList"].getArray())
    {
        for (const auto& item : *bars)
        {
            if (! isObject (item))
                continue;

            Bar bar;
            bar.setLength (VarInt::read (item["length"]));
            bar.setBarNumber (VarInt::read (item["barNumber"]));
            score.addBar (bar);
        }
    }

    if (const auto* staves = reply["staffList"].getArray())
    {
        for (const auto& item : *staves)
        {
            if (! isObject (item))
                continue;

            Staff staff;
            staff.setStaffNum (VarInt::read (item["staffNum"]));
            score.addStaff (staff);

            if (const auto* staffBars = item["staffBarList"].getArray())
            {
                for (const auto& barItem : *staffBars)
                {
                    if (! isObject (barItem))
                        continue;

                    StaffBar bar;
                    // The bar is attached while still empty; what loadStaffBar writes afterwards
                    // lands in the same tree the staff holds.
                    staff.addStaffBar (bar);
                    loadStaffBar (barItem, bar);
                }
            }
        }
    }

    return true;
}

bool ScoreLoader::loadStaffBar (const juce::var& item, StaffBar& bar)
{
    const auto barNumber = item["barNumber"];

    // Otherwise the property stays unset and getBarNumber reads 0.
    if (isIntegerValue (barNumber))
        bar.setBarNumber (VarInt::read (barNumber));

    if (const auto* chords = item["chordList"].getArray())
        for (const auto& entry : *chords)
            if (isObject (entry))
                loadChord (entry, VarInt::read (barNumber), bar);

    return true;
}
} // namespace otq
