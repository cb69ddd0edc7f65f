#include "products/nox/model/Region.h"

namespace nox
{
Region::Region (Poser s, Poser e)
    : start (s), end (e)
{
}

Region Region::fromString (juce::StringRef text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, "|", "");

    // StringArray's operator[] gives the empty text past the end, which parses as clear.
    return { Poser::fromString (pieces[0]), Poser::fromString (pieces[1]) };
}

juce::String Region::toString() const
{
    return start.toString() + "|" + end.toString();
}
} // namespace nox
