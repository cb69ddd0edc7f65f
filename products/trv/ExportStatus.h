#pragma once

#include <juce_core/juce_core.h>

namespace trv
{
// Where an export stands, for the whole run and for each part: not started (or cancelled),
// its request out, done, or not made. Travels and persists as its text.
class ExportStatus
{
public:
    enum Value
    {
        Pending = 0,
        InProgress = 1,
        Finished = 2,
        Failed = 3
    };

    // "" for a value outside the list.
    static juce::String toString (int value);
    // Any other text gives Pending.
    static Value fromString (const juce::String& text);
};
} // namespace trv
