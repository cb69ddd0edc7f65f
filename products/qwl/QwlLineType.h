#pragma once

#include <juce_core/juce_core.h>

namespace qwl
{
// The line drawn for a glissando: 0 "Straight", 1 "Wavy", 2 "Gliss".
class QwlLineType
{
public:
    enum Value
    {
        straight = 0,
        wavy = 1,
        gliss = 2,
    };

    QwlLineType (int v = straight) : value (v) {}

    // Any text other than the three names reads as "Straight".
    static QwlLineType fromString (juce::String text);
    // "Straight" for any value but wavy and gliss.
    juce::String toString() const;

    int value;
};
} // namespace qwl
