#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Value trees kept as XML files: JUCE's default XML text format, CRLF line ends,
// no byte-order mark, the file replaced as a whole.
namespace TreeFiles
{
// Replaces the file with the tree's XML text (an empty file for an invalid tree),
// creating missing parent folders. Returns whether the write succeeded.
bool writeTree (const juce::File& file, const juce::ValueTree& tree);

// Replaces the file with the tree's XML text; an invalid tree writes nothing.
bool writeTreeIfValid (const juce::File& file, const juce::ValueTree& tree);

// Replaces the caller's tree with the file's, whatever its type. A missing, empty or
// malformed file leaves the tree as it was. Returns whether the tree was replaced.
bool readTree (const juce::File& file, juce::ValueTree& tree);

// Writes text with every line end as CRLF, creating missing parent folders.
bool replaceWithCrlfText (const juce::File& file, const juce::String& text);
} // namespace TreeFiles
