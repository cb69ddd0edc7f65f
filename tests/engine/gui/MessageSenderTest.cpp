#include "engine/gui/MessageSender.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
namespace gui_message_sender_test
{
namespace
{
// A message of the untyped links that carries a field of its own, as the key editor's do.
struct LaneMessage : public gui::Message
{
    LaneMessage (juce::String text, int laneId) : gui::Message (std::move (text)), lane (laneId) {}
    int lane;
};

// Tells messages apart by their text and passes "OPEN_NODE_PANEL" on to its own listeners.
class Forwarder : public gui::MessageListener, public gui::MessageSender
{
public:
    void onMessage (const gui::Message& message) override
    {
        texts.add (message.getString());
        if (const auto* laneMessage = dynamic_cast<const LaneMessage*> (&message))
            lanes.push_back (laneMessage->lane);
        if (message.getString() == "OPEN_NODE_PANEL")
            sendMessage (message);
    }

    juce::StringArray texts;
    std::vector<int> lanes;
};

TEST (UntypedMessagingTest, ListenersSeeTheTextAndTheDerivedMessage)
{
    gui::MessageSender sender;
    Forwarder first, second;
    sender.addListener (&first);
    first.addListener (&second);

    sender.sendMessage (LaneMessage ("OPEN_NODE_PANEL", 7));
    sender.sendMessage (LaneMessage ("CLOSE", 3));
    sender.sendMessage (gui::Message());

    EXPECT_EQ (first.texts, juce::StringArray ({ "OPEN_NODE_PANEL", "CLOSE", "" }));
    EXPECT_EQ (first.lanes, (std::vector<int> { 7, 3 }));
    // Only the panel message is passed on, still as the derived message.
    EXPECT_EQ (second.texts, juce::StringArray ({ "OPEN_NODE_PANEL" }));
    EXPECT_EQ (second.lanes, (std::vector<int> { 7 }));
}
} // namespace
} // namespace gui_message_sender_test
} // namespace
