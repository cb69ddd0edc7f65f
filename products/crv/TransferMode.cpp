/*
 * Converts the mode to its stored word and back; the comparison is case-sensitive, so "import"
 * reads as Export.
 */
#include "products/crv/TransferMode.h"

namespace crv
{
juce::String toString (TransferMode mode)
{
    return mode == TransferMode::Import ? "Import" : "Export";
}

TransferMode transferModeFromString (const juce::String& text)
{
    return text == "Import" ? TransferMode::Import : TransferMode::Export;
}
} // namespace crv
