#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/Poser.h"

namespace nox::actions
{
// A transport command for the host: {"transportAction": name}, or with "barId" and "pos" for
// playing from a place. It remembers the last command it was built for.
class Transport : public WebSocketAction
{
public:
    enum class Cmd
    {
        PlayStop = 0,
        Rewind = 1,
        FastForward = 2,
        Play = 3,
        Stop = 4,
        PlayFrom = 5,
    };

    // The command's name; "Unknown" for a value outside the enumeration.
    static juce::String cmdToString (Cmd cmd);

    juce::String getMethodName() const override { return "transport"; }

    void buildAndSetArg (Cmd cmd);
    // The poser's bar id and position are written even when it is clear.
    void buildAndSetArg (Cmd cmd, const Poser& poser);

    Cmd getCmd() const { return cmd; }

private:
    Cmd cmd = Cmd::PlayStop;
};
} // namespace nox::actions
