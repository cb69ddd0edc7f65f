/*
 * Converts a fingering between its text form and a sparse map from hole index to position. Reading
 * takes as many characters as there are, while writing gives a fixed length, which comparison also
 * relies on.
 */
#include "products/sdq/SdqFingering.h"

namespace sdq
{
SdqFingering SdqFingering::fromString (const juce::String& text)
{
    SdqFingering fingering;
    int index = 0;
    for (auto c : text)
    {
        const auto position = c == 'H' ? SdqHolePosition::HalfCovered
                            : c == '1' ? SdqHolePosition::Covered
                                       : SdqHolePosition::Open;
        // The five-hole text "11110" sets indexes 0 to 4. Index 5 stays unset and reads as open,
        // so toString() gives "111100".
        fingering.setHolePosition (index++, position);
    }
    return fingering;
}

juce::String SdqFingering::toString() const
{
    // Equality compares these texts, so an unset hole equals one set to open, and indexes above 5
    // make no difference.
    juce::String text;
    for (int i = 0; i < textHoleCount; ++i)
    {
        switch (getHolePosition (i))
        {
            case SdqHolePosition::Covered:     text << "1"; break;
            case SdqHolePosition::HalfCovered: text << "H"; break;
            case SdqHolePosition::Open:
            default:                           text << "0"; break;
        }
    }
    return text;
}

SdqHolePosition SdqFingering::getHolePosition (int index) const
{
    // A lookup with find() adds no entry to the map, which the const method could not do anyway.
    const auto found = holes.find (index);
    return found == holes.end() ? SdqHolePosition::Open : found->second;
}

void SdqFingering::setHolePosition (int index, SdqHolePosition position)
{
    holes[index] = position;
}
} // namespace sdq
