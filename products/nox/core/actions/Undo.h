#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox
{
class Score;
}

namespace nox::actions
{
// Asks the host to undo its last step and to send the listed staves again.
class Undo : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "undo"; }

    // {"refreshStaffNumList": the id of every staff in list order (-1 without one),
    //  "includeTempoCurve": includeTempoCurve}
    void buildAndSetArg (const Score& score, bool includeTempoCurve);
};
} // namespace nox::actions
