#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/fnx/FnxScoreState.h"
#include "products/fnx/FnxState.h"

namespace fnx
{
// Has the host render one stem's staves into an audio file in the export folder.
class FnxActionExportStems : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "exportStems"; }

    // {"exportFolder", "stemList": [{"id", "name"}] (empty when no stem has the id),
    // "sampleRate", "bitDepth", "bitRate", "audioFormat"}, the options as stored.
    static juce::var buildArgForStem (const FnxState& options, const FnxScoreState& scoreState, int stemId);
    void buildAndSetArgForStem (const FnxState& options, const FnxScoreState& scoreState, int stemId)
    {
        setArg (buildArgForStem (options, scoreState, stemId));
    }
};
} // namespace fnx
