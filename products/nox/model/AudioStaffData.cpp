/*
 * Keeps the path as a property of a shared tree, so copies of the handle see the same value.
 */
#include "products/nox/model/AudioStaffData.h"

namespace nox
{
const juce::Identifier AudioStaffData::AUDIO_STAFF_DATA ("AUDIO_STAFF_DATA");
const juce::Identifier AudioStaffData::srcFile ("srcFile");

AudioStaffData::AudioStaffData (juce::ValueTree t)
    : tree (std::move (t))
{
}

void AudioStaffData::setSrcFile (juce::String path)
{
    // The null undo manager keeps this change out of undo.
    tree.setProperty (srcFile, path, nullptr);
}

juce::String AudioStaffData::getSrcFile() const
{
    // A missing property reads as an empty string.
    return tree[srcFile].toString();
}
} // namespace nox
