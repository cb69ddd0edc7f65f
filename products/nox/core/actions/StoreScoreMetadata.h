#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox
{
class Score;
}

namespace nox::actions
{
// Keeps the score's metadata (the key editor's state for it) in the score's "Noxara" section.
class StoreScoreMetadata : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "storeScoreMetadata"; }

    // {"section": "Noxara", "payload": the encoded score metadata}
    void buildAndSetArg (const Score& score);
};
} // namespace nox::actions
