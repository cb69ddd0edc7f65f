#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/dvxm/DvxState.h"

namespace dvxm
{
// The tool's one request: transpose, insert a key signature, or start and stop playback.
class DvxActionApply : public WebSocketAction
{
public:
    enum class SubAction
    {
        TransposeMusic = 0,
        InsertSignature = 1,
        Play = 2
    };

    juce::String getMethodName() const override { return "Apply"; }

    static juce::String subActionToString (SubAction subAction);

    // The argument for the state as it is now; every value is text.
    static juce::var buildArg (const DvxState& state, SubAction subAction);
    void buildAndSetArg (const DvxState& state, SubAction subAction) { setArg (buildArg (state, subAction)); }
};
} // namespace dvxm
