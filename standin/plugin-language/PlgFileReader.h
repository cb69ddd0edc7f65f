#pragma once

#include "standin/plugin-language/PlgEntry.h"

namespace standin
{
// Reads the plug-in file layout: "{", entries "Label", optional "data" and optional
// "{ children }", "}". Inside data, "" stands for one double quote; a lone double quote ends
// the data, wherever it stands (backslashes are left alone for the language's literals).
class PlgFileReader
{
public:
    // The file's bytes as text: UTF-16 with a byte-order mark in either order, or 7-bit
    // ASCII. Other bytes without a byte-order mark are refused, since how the host would
    // decode them is not known.
    static bool decode (const juce::MemoryBlock& bytes, juce::String& text, juce::String& error);

    // Either line-end style. False on a layout error, with its message and line.
    static bool read (const juce::String& text, std::vector<PlgEntry>& entries, juce::String& error, int& errorLine);

    // Whether a data text is a method: "(parameters)" then "{", closed by "}".
    static bool isMethodText (const juce::String& data);
};
} // namespace standin
