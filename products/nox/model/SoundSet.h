#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// Which playback engine the score uses, and how long the host's play-line reports must be held
// back for it. A handle on the SOUNDSET tree.
class SoundSet
{
public:
    static const juce::Identifier SOUNDSET;
    static const juce::Identifier name;
    static const juce::Identifier playLineDelayMillis;

    static constexpr const char* notePerformerName = "NotePerformer";
    static constexpr const char* defaultName = "default";
    static constexpr int notePerformerDelayMillis = 1000;

    explicit SoundSet (juce::ValueTree tree);

    // Only the exact name "NotePerformer" is recognised; every other sound set is "default".
    void loadFromName (const juce::String& hostName);

    bool isNotePerformer() const;
    int getPlayLineDelayMillis() const;

    juce::ValueTree tree;
};
} // namespace nox
