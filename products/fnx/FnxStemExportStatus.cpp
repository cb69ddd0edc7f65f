/*
 * Converts export states to text and back through one array indexed by the enum value, so both
 * directions share the same spelling.
 */
#include "products/fnx/FnxStemExportStatus.h"

namespace fnx
{
namespace
{
// The order must follow the enum: entry 3 is Failed.
const char* const stemStatusTexts[] { "Idle", "Cued", "Processing", "Failed", "Exported" };
} // namespace

juce::String FnxStemExportStatus::toString (int value)
{
    return value >= Idle && value <= Exported ? juce::String (stemStatusTexts[value]) : juce::String();
}

FnxStemExportStatus::Value FnxStemExportStatus::fromString (const juce::String& text)
{
    for (int i = Idle; i <= Exported; ++i)
        if (text == stemStatusTexts[i])
            return (Value) i;
    return Idle;
}
} // namespace fnx
