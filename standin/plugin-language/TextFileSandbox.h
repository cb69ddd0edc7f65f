#pragma once

#include <juce_core/juce_core.h>

namespace standin
{
// The host's text-file functions, confined to one folder. Paths are absolute with "/"
// separators; doubled separators are taken as one (the scripts join a folder that ends in
// "/" with a name that starts with one); "." and ".." parts and backslashes are refused.
// Files are UTF-16LE with a byte-order mark ("unicode") or 8-bit Latin-1.
class TextFileSandbox
{
public:
    explicit TextFileSandbox (const juce::File& root);

    const juce::File& getRoot() const { return root; }

    // The file for a script's path, or false with a message when the path is not inside
    // the sandbox.
    bool resolve (const juce::String& path, juce::File& file, juce::String& error) const;

    // Creates the file or empties it. False when the folder does not exist or the file
    // cannot be written.
    static bool createOrEmpty (const juce::File& file);

    // Appends the text. False when the file does not exist, or when its encoding differs
    // from the one asked for (a file holds one encoding), or it cannot be written.
    static bool append (const juce::File& file, const juce::String& text, bool unicode);

    // The file's lines without their line ends (LF, CRLF or CR); a last line end adds no
    // empty line. False when the file does not exist.
    static bool readLines (const juce::File& file, juce::StringArray& lines);

private:
    juce::File root;
};
} // namespace standin
