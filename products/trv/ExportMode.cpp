/*
 * Maps the export modes to their texts and back through one table.
 */
#include "products/trv/ExportMode.h"

namespace trv
{
namespace
{
// Indexed by ExportMode::Value, so a new value needs its text at the same position.
const char* const exportModeTexts[] { "CreateParts", "MakePdfs", "MakePdfFullScore" };
} // namespace

juce::String ExportMode::toString (int value)
{
    return value >= 0 && value < (int) std::size (exportModeTexts) ? juce::String (exportModeTexts[value]) : juce::String();
}

ExportMode::Value ExportMode::fromString (const juce::String& text)
{
    for (int i = 0; i < (int) std::size (exportModeTexts); ++i)
        if (text == exportModeTexts[i])
            return (Value) i;
    return CreateParts;
}
} // namespace trv
