/*
 * Binds the generic sender template to AppMsg, adding no members.
 */
#pragma once

#include "engine/gfx/MessageSender.h"
#include "engine/legacy/AppMsg.h"

namespace legacy
{
class AppMsgSender : public gfx::MessageSender<AppMsg>
{
};
} // namespace legacy
