#pragma once

#include "engine/gfx/MessageListener.h"
#include "engine/gui/Message.h"

namespace gui
{
// The receiving end of an untyped observer link; see gfx::MessageListener.
class MessageListener : public gfx::MessageListener<Message>
{
protected:
    ~MessageListener() = default;
};
} // namespace gui
