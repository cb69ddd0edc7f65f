#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Fetches the score (and, when asked, its tempo curve) for the key editor.
class RetrieveScore : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "retrieveScore"; }

    // {"dataStr": "", "includeTempoCurve": includeTempoCurve}
    void buildAndSetArg (bool includeTempoCurve);
};
} // namespace nox::actions
