/*
 * Reduces the host's sound set name to one of two stored names and stores the matching delay
 * beside it, so later reads need only the tree.
 */
#include "products/nox/model/SoundSet.h"

namespace nox
{
const juce::Identifier SoundSet::SOUNDSET ("SOUNDSET");
const juce::Identifier SoundSet::name ("name");
const juce::Identifier SoundSet::playLineDelayMillis ("playLineDelayMillis");

SoundSet::SoundSet (juce::ValueTree t)
    : tree (std::move (t))
{
}

void SoundSet::loadFromName (const juce::String& hostName)
{
    const auto notePerformer = hostName == notePerformerName;
    tree.setProperty (name, notePerformer ? notePerformerName : defaultName, nullptr);
    // Written for both outcomes, so that switching back to the default replaces an earlier 1000
    // with 0.
    tree.setProperty (playLineDelayMillis, notePerformer ? notePerformerDelayMillis : 0, nullptr);
}

bool SoundSet::isNotePerformer() const
{
    return tree[name].toString() == notePerformerName;
}

int SoundSet::getPlayLineDelayMillis() const
{
    return tree[playLineDelayMillis];
}
} // namespace nox
