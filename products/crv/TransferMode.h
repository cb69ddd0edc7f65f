#pragma once

#include <juce_core/juce_core.h>

namespace crv
{
// Which clip the tool works with: the one dropped in from MIDI files, or the one fetched from
// the score. Stored as "Import" / "Export"; every other text, the empty one too, reads as Export.
enum class TransferMode
{
    Import = 0,
    Export = 1,
};

juce::String toString (TransferMode mode);
TransferMode transferModeFromString (const juce::String& text);
} // namespace crv
