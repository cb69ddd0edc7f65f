#pragma once

#include <juce_core/juce_core.h>

#include <compare>

namespace nox
{
// A place in the score: a bar id and a tick offset into that bar. A clear poser holds no
// place; it keeps whatever bar id and position it had.
class Poser
{
public:
    Poser() = default;
    Poser (int barId, int pos);

    // "bar,pos"; any other number of comma-separated pieces gives a clear poser at (-1, -1).
    static Poser fromString (juce::StringRef text);

    void set (int barId, int pos);
    void clear();
    bool isClear() const { return cleared; }

    int getBarId() const { return barId; }
    int getPos() const { return pos; }

    // "bar,pos", or the empty text for a clear poser.
    juce::String toString() const;

    bool operator== (const Poser& other) const;

    // Bar first, then position; a clear poser is unordered with everything, so every
    // relational comparison involving one is false.
    std::partial_ordering operator<=> (const Poser& other) const;

    // -1, 0 or 1 for two places given as bar and position: bar first, then position.
    static int compare (int barA, int posA, int barB, int posB)
    {
        if (barA != barB)
            return barA < barB ? -1 : 1;
        if (posA != posB)
            return posA < posB ? -1 : 1;
        return 0;
    }

private:
    bool cleared = false;
    int barId = 0;
    int pos = 0;
};
} // namespace nox
