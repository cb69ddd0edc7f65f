#pragma once

#include "engine/gfx/MessageSender.h"
#include "engine/gui/MessageListener.h"

namespace gui
{
// The sending end of an untyped observer link; see gfx::MessageSender.
class MessageSender : public gfx::MessageSender<Message>
{
};
} // namespace gui
