#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace mrq
{
// Places the diagram's SVG at the start of the selection: {fingering, diagramSize, svgContent}.
class MrqActionInsertDiagram : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "insertDiagram"; }
};
} // namespace mrq
