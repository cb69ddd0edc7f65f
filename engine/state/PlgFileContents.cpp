/*
 * Inflates an embedded script with JUCE's gzip stream; a null pointer or a zero size gives an
 * empty text.
 */
#include "engine/state/PlgFileContents.h"

juce::String PlgFileContents::get() const
{
    if (data == nullptr || size == 0)
        return {};

    juce::MemoryInputStream compressed (data, size, false);
    // The false keeps the decompressor from deleting its source, which lives on the stack.
    juce::GZIPDecompressorInputStream text (&compressed, false, juce::GZIPDecompressorInputStream::gzipFormat);
    return text.readEntireStreamAsString();
}
