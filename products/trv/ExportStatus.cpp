/*
 * Maps the export statuses to their texts and back through one table.
 */
#include "products/trv/ExportStatus.h"

namespace trv
{
namespace
{
// The order must follow ExportStatus::Value, since fromString casts the position found to the
// enum.
const char* const exportStatusTexts[] { "Pending", "InProgress", "Finished", "Failed" };
} // namespace

juce::String ExportStatus::toString (int value)
{
    return value >= 0 && value < (int) std::size (exportStatusTexts) ? juce::String (exportStatusTexts[value]) : juce::String();
}

ExportStatus::Value ExportStatus::fromString (const juce::String& text)
{
    for (int i = 0; i < (int) std::size (exportStatusTexts); ++i)
        if (text == exportStatusTexts[i])
            return (Value) i;
    return Pending;
}
} // namespace trv
