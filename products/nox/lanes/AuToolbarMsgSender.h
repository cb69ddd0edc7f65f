#pragma once

#include "engine/gfx/MessageSender.h"
#include "products/nox/lanes/AuToolbarMsg.h"

namespace nox::au
{
// Sends the tab strip's messages to its listeners (gfx::MessageListener<AuToolbarMsg>).
class AuToolbarMsgSender : public gfx::MessageSender<AuToolbarMsg>
{
};
} // namespace nox::au
