#include "products/otq/ScoreLoader.h"

namespace otq
{
namespace
{
// juce::var counts arrays as objects too; only a JSON object is one here.
bool isObject (const juce::var& v)
{
    return v.getDynamicObject() != nullptr;
}

bool isIntegerValue (const juce::var& v)
{
    return v.isInt() || v.isInt64();
}

void loadChord (const juce::var& entry, int barNumber, StaffBar& bar)
{
    Chord chord;
    auto& t = chord.tree;

    t.setProperty (Chord::name, entry["name"].toString(), nullptr);
    t.setProperty (Chord::chromaticBass, (int) entry["chromaticBass"], nullptr);
    t.setProperty (Chord::diatonicBass, (int) entry["diatonicBass"], nullptr);
    t.setProperty (Chord::diatonicRoot, (int) entry["diatonicRoot"], nullptr);
    t.setProperty (Chord::chromaticRoot, (int) entry["chromaticRoot"], nullptr);
    t.setProperty (Chord::barId, barNumber, nullptr);
    t.setProperty (Chord::pos, (int) entry["pos"], nullptr);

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
            bar.setLength ((int) item["length"]);
            bar.setBarNumber ((int) item["barNumber"]);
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
            staff.setStaffNum ((int) item["staffNum"]);
            score.addStaff (staff);

            if (const auto* staffBars = item["staffBarList"].getArray())
            {
                for (const auto& barItem : *staffBars)
                {
                    if (! isObject (barItem))
                        continue;

                    StaffBar bar;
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

    if (isIntegerValue (barNumber))
        bar.setBarNumber ((int) barNumber);

    if (const auto* chords = item["chordList"].getArray())
        for (const auto& entry : *chords)
            if (isObject (entry))
                loadChord (entry, (int) barNumber, bar);

    return true;
}
} // namespace otq
