/*
 * Encodes the score's metadata and sets it, together with the name of its section, as the
 * request's argument.
 */
#include "products/nox/core/actions/StoreScoreMetadata.h"

#include "products/nox/codecs/ScoreMetaDataCodec.h"

namespace nox::actions
{
void StoreScoreMetadata::buildAndSetArg (const Score& score)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("section", "Noxara");
    object->setProperty ("payload", score::io::ScoreMetaDataCodec::encode (score));
    setArg (juce::var (object));
}
} // namespace nox::actions
