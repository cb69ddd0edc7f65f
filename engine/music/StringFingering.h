#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <vector>

namespace music
{
// What the chord diagrams of stringed instruments hold string by string, and its JSON form:
// the mark above the nut of each string and the stopped spots. The guitar and cello tools keep
// their diagrams in this form, each around it with fields of its own.
class StringFingering
{
public:
    // One stopped string: the string (1 the highest), the fret line from the nut and the
    // finger, if one is shown.
    struct Spot
    {
        int stringNumber = 0;
        int fretNumber = 0;
        std::optional<int> fingerNumber;

        bool operator== (const Spot&) const = default;
    };

    // A string's mark as a number: 0 none, 1 open, 2 muted; the tools name these numbers
    // in their own enumerations.
    static constexpr int noMark = 0;
    static constexpr int openMark = 1;
    static constexpr int mutedMark = 2;

    // "Open", "Muted", or empty for no mark.
    static juce::String markToText (int mark);
    // "Muted" and "Open"; anything else is no mark.
    static int markFromText (const juce::String& text);

    // [{stringNumber, stringMode}] by string number.
    template <typename Mode>
    static juce::var marksToVar (const std::map<int, Mode>& marks)
    {
        juce::Array<juce::var> list;
        for (const auto& [stringNumber, mark] : marks)
            list.add (markEntry (stringNumber, static_cast<int> (mark)));
        return list;
    }

    // Entries that are not objects are left out; a later entry for a string wins.
    template <typename Mode>
    static std::map<int, Mode> marksFromList (const juce::Array<juce::var>& list)
    {
        std::map<int, Mode> marks;
        for (const auto& entry : list)
            if (entry.isObject())
                marks[entryStringNumber (entry)] = static_cast<Mode> (markFromText (entryMarkText (entry)));
        return marks;
    }

    // [{fretNumber, stringNumber[, fingerNumber]}] in list order.
    static juce::var spotsToVar (const std::vector<Spot>& spots);
    // Entries that are not objects are left out; numbers are read saturated.
    static std::vector<Spot> spotsFromList (const juce::Array<juce::var>& list);

private:
    static juce::var markEntry (int stringNumber, int mark);
    static int entryStringNumber (const juce::var& entry);
    static juce::String entryMarkText (const juce::var& entry);
};
} // namespace music
