#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/izt/AccidentalGroup.h"

namespace izt::actions
{
// Places the group before the selected notes: both sprites (for a note in a space and on a
// line) and the group's offset. The script's answer is not read.
class ApplyAccidentalGroup : public WebSocketAction
{
public:
    explicit ApplyAccidentalGroup (const AccidentalGroup& group);

    juce::String getMethodName() const override { return "applyAccidentalGroup"; }
};
} // namespace izt::actions
