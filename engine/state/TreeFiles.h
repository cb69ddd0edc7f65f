#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

// Value trees kept as XML files: JUCE's default XML text format, CRLF line ends,
// no byte-order mark, the file replaced as a whole.
namespace TreeFiles
{
// Files larger than this are not read: a state file is a few kilobytes.
constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;
// Elements nested deeper than this make the text unreadable; the trees written here are
// a handful of levels deep.
constexpr int maxDepth = 256;

// Replaces the file with the tree's XML text (an empty file for an invalid tree),
// creating missing parent folders. Returns whether the write succeeded.
bool writeTree (const juce::File& file, const juce::ValueTree& tree);

// Replaces the file with the tree's XML text; an invalid tree writes nothing.
bool writeTreeIfValid (const juce::File& file, const juce::ValueTree& tree);

// The tree that XML text holds, as the framework builds it from its own XML, or an invalid
// tree when the text is not well-formed UTF-8 XML, nests deeper than maxDepth or declares a
// document type.
juce::ValueTree parseTree (const void* data, size_t size);

// Replaces the caller's tree with the file's. A missing or empty file leaves the tree as it
// was. A file that cannot be read as a tree of the caller's tree's type (not a regular file,
// too large, malformed, another root element) also leaves the tree, and is set aside: renamed
// beside itself to its name followed by ".bad" (or a free variant of that name), and the
// set-aside handler is told. Returns whether the tree was replaced.
bool readTree (const juce::File& file, juce::ValueTree& tree);

// The same, with a check of what the tree holds: a tree that parses but that `isReadable`
// refuses (a member holding text the tool cannot read) is set aside like a malformed file.
bool readTree (const juce::File& file, juce::ValueTree& tree, const std::function<bool (const juce::ValueTree&)>& isReadable);

// Told of each file that readTree set aside: the file as it was named, and where it is now.
using SetAsideHandler = std::function<void (const juce::File& original, const juce::File& setAside)>;

// An empty handler stops the telling.
void setSetAsideHandler (SetAsideHandler handler);

// Writes text with every line end as CRLF, creating missing parent folders.
bool replaceWithCrlfText (const juce::File& file, const juce::String& text);
} // namespace TreeFiles
