/*
 * Stores, compares and converts a score place whose cleared flag is kept apart from its numbers,
 * so clearing never changes the bar or position.
 */
#include "products/nox/model/Poser.h"

#include "engine/utils/LeadingInt.h"

namespace nox
{
Poser::Poser (int bar, int position)
    : barId (bar), pos (position)
{
}

Poser Poser::fromString (juce::StringRef text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ",", "");

    if (pieces.size() == 2)
        return { LeadingInt::wrapped (pieces[0]), LeadingInt::wrapped (pieces[1]) };

    Poser p (-1, -1);
    p.clear();
    return p;
}

void Poser::set (int bar, int position)
{
    barId = bar;
    pos = position;
    // Setting a place also ends the clear state.
    cleared = false;
}

void Poser::clear()
{
    cleared = true;
}

juce::String Poser::toString() const
{
    if (cleared)
        return {};

    return juce::String (barId) + "," + juce::String (pos);
}

bool Poser::operator== (const Poser& other) const
{
    // The kept numbers count even when both are clear, so two clear posers with different
    // leftovers are unequal.
    return cleared == other.cleared && barId == other.barId && pos == other.pos;
}

std::partial_ordering Poser::operator<=> (const Poser& other) const
{
    // This holds even for a clear poser against itself, which == calls equal.
    if (cleared || other.cleared)
        return std::partial_ordering::unordered;

    if (barId != other.barId)
        return barId <=> other.barId;

    return pos <=> other.pos;
}
} // namespace nox
