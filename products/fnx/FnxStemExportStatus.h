#pragma once

#include <juce_core/juce_core.h>

namespace fnx
{
// Where a stem stands in the export, with the text form kept in the score state.
class FnxStemExportStatus
{
public:
    enum Value
    {
        Idle = 0,
        Cued = 1,
        Processing = 2,
        Failed = 3,
        Exported = 4
    };

    // "" for a value outside Idle..Exported.
    static juce::String toString (int value);
    // Idle for any text but the five.
    static Value fromString (const juce::String& text);
};
} // namespace fnx
