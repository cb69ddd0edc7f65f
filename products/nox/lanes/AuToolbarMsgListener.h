#pragma once

#include "engine/gfx/MessageListener.h"
#include "products/nox/lanes/AuToolbarMsg.h"

namespace nox::au
{
// The receiving end of the automation tab strip's messages: the key editor hub.
class AuToolbarMsgListener : public gfx::MessageListener<AuToolbarMsg>
{
protected:
    ~AuToolbarMsgListener() = default;
};
} // namespace nox::au
