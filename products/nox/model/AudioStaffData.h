#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// What an audio staff shows: the path of its audio file, as the score gives it. The path is
// outside input; it is kept as text and never opened here. A handle on an AUDIO_STAFF_DATA tree.
class AudioStaffData
{
public:
    static const juce::Identifier AUDIO_STAFF_DATA;
    static const juce::Identifier srcFile;

    explicit AudioStaffData (juce::ValueTree tree);

    void setSrcFile (juce::String path);
    juce::String getSrcFile() const;

    juce::ValueTree tree;
};
} // namespace nox
