/*
 * Checks that one object can listen to two message types at once, and that a listener can itself
 * send on what it receives. An application message travels from appSender to Relay and from there
 * to Window, while an OtherMsg reaches Window directly. Window stores the two payloads in separate
 * vectors, so a message that lands in the wrong handler shows up as a wrong list.
 */
#include "engine/legacy/AppMsgListener.h"
#include "engine/legacy/AppMsgSender.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace app_msg_listener_test
{
namespace
{
struct OtherMsg
{
    int value = 0;
};

class OtherMsgListener : public gfx::MessageListener<OtherMsg>
{
public:
    // Final, and forwarded under a name of its own, so a class with several listener bases
    // overrides one distinct handler per type.
    void onMessage (const OtherMsg& message) final { onOtherMsg (message); }
    virtual void onOtherMsg (const OtherMsg& message) = 0;

protected:
    ~OtherMsgListener() = default;
};

// One class listening to two message types, each through its own handler.
class Window : public legacy::AppMsgListener, public OtherMsgListener
{
public:
    void onAppMsg (const legacy::AppMsg& message) override { kinds.push_back (message.kind); }
    void onOtherMsg (const OtherMsg& message) override { others.push_back (message.value); }

    std::vector<int> kinds, others;
};

// Passes every application message on, as the configuration window does.
class Relay : public legacy::AppMsgListener, public legacy::AppMsgSender
{
public:
    void onAppMsg (const legacy::AppMsg& message) override { sendMessage (message); }
};

TEST (AppMsgTest, EachTypeReachesItsOwnHandlerAndRelaysPassMessagesOn)
{
    legacy::AppMsgSender appSender;
    gfx::MessageSender<OtherMsg> otherSender;
    Relay relay;
    Window window;
    appSender.addListener (&relay);
    relay.addListener (&window);
    otherSender.addListener (&window);

    appSender.sendMessage ({ legacy::AppMsg::openConfiguration });
    otherSender.sendMessage ({ 42 });
    appSender.sendMessage ({ legacy::AppMsg::closeConfiguration });

    // Kinds 1 and 2 are the open and close messages in sending order; the 42 sent between them
    // must not appear here.
    EXPECT_EQ (window.kinds, (std::vector<int> { 1, 2 }));
    EXPECT_EQ (window.others, (std::vector<int> { 42 }));
}
} // namespace
} // namespace app_msg_listener_test
} // namespace
