#pragma once

#include "products/nox/model/KeyEditorState.h"

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// The score's own metadata (stored in the score by the host), which holds the key editor's
// state for this score. A handle on the SCORE_META_DATA tree.
class ScoreMetaData
{
public:
    static const juce::Identifier SCORE_META_DATA;

    explicit ScoreMetaData (juce::ValueTree tree);

    // Created when missing; the handle fills the editor's defaults.
    KeyEditorState getOrCreateKeyEditorState();

    juce::ValueTree tree;
};
} // namespace nox
