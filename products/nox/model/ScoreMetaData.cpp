/*
 * Wraps the score's metadata tree and hands out a key editor handle on its child, adding that
 * child without undo if absent.
 */
#include "products/nox/model/ScoreMetaData.h"

namespace nox
{
const juce::Identifier ScoreMetaData::SCORE_META_DATA ("SCORE_META_DATA");

ScoreMetaData::ScoreMetaData (juce::ValueTree t)
    : tree (std::move (t))
{
}

KeyEditorState ScoreMetaData::getOrCreateKeyEditorState()
{
    return KeyEditorState (tree.getOrCreateChildWithName (KeyEditorState::KEY_EDITOR_STATE, nullptr));
}
} // namespace nox
