#pragma once

#include "engine/gfx/MessageListener.h"
#include "engine/legacy/AppMsg.h"

namespace legacy
{
// Hands each application message to onAppMsg, so a class can listen to several message
// types with one handler name each.
class AppMsgListener : public gfx::MessageListener<AppMsg>
{
public:
    void onMessage (const AppMsg& message) final { onAppMsg (message); }
    virtual void onAppMsg (const AppMsg& message) = 0;

protected:
    ~AppMsgListener() = default;
};
} // namespace legacy
