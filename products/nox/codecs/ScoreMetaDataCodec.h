#pragma once

#include "products/nox/model/Score.h"

namespace nox::score::io
{
// The score's metadata (the key editor's state for this score) as the one-line JSON the score
// keeps in its "Noxara" section. Every member is always written, in a fixed order.
class ScoreMetaDataCodec
{
public:
    // Fills the key editor state's defaults when it has to create it.
    static juce::String encode (Score score);

    // Accepts the JSON as text or as a parsed object; false (and nothing changed) for anything
    // else, without a schema version, or without a "keyEditor" object. Missing members leave
    // the tree's values as they are.
    static bool load (const juce::var& value, Score& score);
    static bool loadFromObject (juce::DynamicObject& object, Score& score);
};
} // namespace nox::score::io
