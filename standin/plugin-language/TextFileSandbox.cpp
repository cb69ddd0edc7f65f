/*
 * Maps script paths to files under one root folder and does the text reading and writing. resolve
 * is the only step that checks the root; the static functions work on whatever file they are
 * given, so a script's path has to go through resolve first. A byte-order mark at the start of a
 * file decides whether it is treated as UTF-16 or as 8-bit text.
 */
#include "standin/plugin-language/TextFileSandbox.h"

namespace standin
{
namespace
{
bool startsWithUtf16Bom (const juce::MemoryBlock& bytes)
{
    auto* b = static_cast<const unsigned char*> (bytes.getData());
    // The size test comes first so that an empty or one-byte file is never indexed.
    return bytes.getSize() >= 2 && ((b[0] == 0xff && b[1] == 0xfe) || (b[0] == 0xfe && b[1] == 0xff));
}
} // namespace

TextFileSandbox::TextFileSandbox (const juce::File& r) : root (r) {}

bool TextFileSandbox::resolve (const juce::String& path, juce::File& file, juce::String& error) const
{
    if (root == juce::File())
    {
        error = "the stand-in host has no folder for text files";
        return false;
    }
    if (! path.startsWithChar ('/'))
    {
        error = "the path '" + path + "' is not absolute";
        return false;
    }
    if (path.containsChar ('\\'))
    {
        error = "the path '" + path + "' holds a backslash";
        return false;
    }

    // Splitting and rejoining removes doubled and trailing separators: "/a//b/" becomes "/a/b".
    // The dot check compares whole parts, so a name such as "notes..txt" passes.
    juce::StringArray parts;
    parts.addTokens (path, "/", {});
    parts.removeEmptyStrings();
    if (parts.contains (".") || parts.contains (".."))
    {
        error = "the path '" + path + "' holds . or ..";
        return false;
    }

    auto candidate = juce::File ("/" + parts.joinIntoString ("/"));
    // The root itself is refused as well, since a folder isn't its own child.
    if (! candidate.isAChildOf (root))
    {
        error = "the path '" + path + "' lies outside the folder the stand-in host lets scripts use";
        return false;
    }
    file = candidate;
    return true;
}

bool TextFileSandbox::createOrEmpty (const juce::File& file)
{
    if (! file.getParentDirectory().isDirectory() || file.isDirectory())
        return false;
    // The stream opens an existing file positioned at its end, so it must go back to 0 before
    // truncate, which cuts the file at the current position.
    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! out.setPosition (0))
        return false;
    return out.truncate().wasOk();
}

bool TextFileSandbox::append (const juce::File& file, const juce::String& text, bool unicode)
{
    if (! file.existsAsFile())
        return false;

    juce::MemoryBlock existing;
    if (! file.loadFileAsData (existing))
        return false;
    bool hasBom = startsWithUtf16Bom (existing);
    // An empty file has no encoding yet and accepts either one. Otherwise the mark must match the
    // request: unicode text is refused for a file without a mark, and 8-bit text for a file with
    // one.
    if (existing.getSize() > 0 && hasBom != unicode)
        return false;
    if (hasBom && static_cast<const unsigned char*> (existing.getData())[0] == 0xfe)
        return false; // big-endian files are only read

    // The new bytes are collected in memory first, so a refusal halfway leaves the file as it was.
    juce::MemoryOutputStream out;
    if (unicode)
    {
        // The mark is written only with the first text, as it belongs at the start of the file
        // alone.
        if (existing.getSize() == 0)
        {
            out.writeByte ((char) 0xff);
            out.writeByte ((char) 0xfe);
        }
        auto utf16 = text.toUTF16();
        for (auto p = utf16; ! p.isEmpty(); ++p)
        {
            auto unit = (std::uint16_t) *p.getAddress();
            out.writeByte ((char) (unit & 0xff));
            out.writeByte ((char) (unit >> 8));
        }
    }
    else
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            // Latin-1 ends at 255, and one character beyond it refuses the whole text.
            if (*p > 255)
                return false;
            out.writeByte ((char) *p);
        }
    }
    return file.appendData (out.getData(), out.getDataSize());
}

bool TextFileSandbox::readLines (const juce::File& file, juce::StringArray& lines)
{
    if (! file.existsAsFile())
        return false;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
        return false;

    juce::String text;
    auto* b = static_cast<const unsigned char*> (bytes.getData());
    if (startsWithUtf16Bom (bytes))
        text = juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    else
    {
        // Each Latin-1 byte equals its character code, so bytes convert one by one.
        juce::String latin1;
        for (size_t i = 0; i < bytes.getSize(); ++i)
            latin1 += juce::String::charToString ((juce::juce_wchar) b[i]);
        text = latin1;
    }

    // Cleared only after the file has loaded, so a failed read leaves the caller's lines alone.
    lines.clear();
    juce::String current;
    bool pendingLine = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        auto c = *p;
        if (c == '\r' || c == '\n')
        {
            // Takes CR LF as one line end; otherwise the LF would add an empty line.
            if (c == '\r' && *(p + 1) == '\n')
                ++p;
            lines.add (current);
            current.clear();
            pendingLine = false;
            continue;
        }
        current += juce::String::charToString (c);
        pendingLine = true;
    }
    // Adds a last line that has no line end. "a\n\nb" gives "a", "" and "b", while "a\n" gives
    // just "a".
    if (pendingLine)
        lines.add (current);
    return true;
}
} // namespace standin
