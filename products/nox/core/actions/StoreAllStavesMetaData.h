#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox
{
class Score;
}

namespace nox::actions
{
// Keeps each staff's metadata in the score, next to the staff.
class StoreAllStavesMetaData : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "storeAllStavesMetaData"; }

    // {"entries": [{"staffNum": id, "payload": the encoded staff metadata}, ...]} for every
    // staff in list order whose id is above 0; the array may be empty.
    void buildAndSetArg (const Score& score);
};
} // namespace nox::actions
