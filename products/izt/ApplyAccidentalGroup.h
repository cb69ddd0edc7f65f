#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/izt/AccidentalGroup.h"

namespace izt::actions
{
// Places the group before the selected notes: both sprites (for a note in a space and on a
// line) and the group's offset. The script answers true when it placed the group before at
// least one note.
class ApplyAccidentalGroup : public WebSocketAction
{
public:
    explicit ApplyAccidentalGroup (const AccidentalGroup& group);

    juce::String getMethodName() const override { return "applyAccidentalGroup"; }
};
} // namespace izt::actions
