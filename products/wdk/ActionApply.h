#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/wdk/Signature.h"

namespace wdk
{
// Draws the signature in the score: {signature, signatureJson, applyTarget, applyPitchShift}.
// The script answers nothing the tool reads.
class ActionApply : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "apply"; }

    // {"slots": [...]}, one object per slot in child order, with the host's symbol id and
    // the pitch offset of its accidental.
    static juce::var buildSignatureArg (const Signature& signature);
};
} // namespace wdk
