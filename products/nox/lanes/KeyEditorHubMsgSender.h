#pragma once

#include "engine/gfx/MessageSender.h"
#include "products/nox/lanes/KeyEditorHubMsg.h"

namespace nox
{
// Delivers the velocity tab's messages to the key editor hub, synchronously, listeners held
// weakly.
class KeyEditorHubMsgSender : public gfx::MessageSender<KeyEditorHubMsg>
{
};
} // namespace nox
