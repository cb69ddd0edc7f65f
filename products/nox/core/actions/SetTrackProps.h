#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace nox::actions
{
// Sets the full and short instrument names of one staff in the score:
// {"dataStr": buildSetTrackPropsDataStr}. The score side answers nothing.
class SetTrackProps : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "setTrackProps"; }
};
} // namespace nox::actions
