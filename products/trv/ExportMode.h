#pragma once

#include <juce_core/juce_core.h>

namespace trv
{
// What a run of the export makes: part scores, PDFs of the part scores, or a PDF of the full
// score. Travels and persists as its text.
class ExportMode
{
public:
    enum Value
    {
        CreateParts = 0,
        MakePdfs = 1,
        MakePdfFullScore = 2
    };

    // "" for a value outside the list.
    static juce::String toString (int value);
    // Any other text gives CreateParts.
    static Value fromString (const juce::String& text);
};
} // namespace trv
