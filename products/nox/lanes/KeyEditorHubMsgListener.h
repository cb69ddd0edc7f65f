#pragma once

#include "engine/gfx/MessageListener.h"
#include "products/nox/lanes/KeyEditorHubMsg.h"

namespace nox
{
// The receiving end of the velocity tab's messages: the key editor hub.
class KeyEditorHubMsgListener : public gfx::MessageListener<KeyEditorHubMsg>
{
protected:
    ~KeyEditorHubMsgListener() = default;
};
} // namespace nox
