/*
 * Runs the Quorrel product through a real product manager, with a fake sender in place of the host
 * and dialogs answered by an interceptor. A trigger's payload presets the pedals in the tool's
 * state and opens the window; the window's callbacks turn that state into host calls, which the
 * fake sender records. Tests play the host by calling a recorded reply callback themselves. The
 * state also goes to a file when the window closes or the products shut down, and is read back
 * when the product is created.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/qwl/Quorrel.h"
#include "support/FakeActionSender.h"
#include "support/CloseButtonPress.h"
#include "support/Pixels.h"
#include "support/PropertyNames.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace qwl
{
namespace
{
namespace quorrel_gui_test
{
// One trigger payload and the pedal text the state must hold afterwards.
struct PayloadCase
{
    const char* payload;
    const char* pedaling;
};

struct QuorrelTest : ::testing::Test
{
    QuorrelTest()
    {
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& request) {
            messages.add (request.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    ~QuorrelTest() override { platform::DialogService::setInterceptorForTesting ({}); }

    juce::StringArray messages;
    // The manager is built from the sender and the registry, so both are declared before it and
    // outlive it.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };

    // The product's own state file. Tests look at it to see whether something was stored, or write
    // it beforehand to give the product a past.
    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Quorrel/state.xml");
    juce::StringArray alerts;

    void SetUp() override
    {
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& r) {
            alerts.add (r.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    // The order matters: shutting down with a window open writes the state file, so the file is
    // deleted last. Otherwise the next test would start from this one's options. The short pump
    // lets windows that are deleted later go before the fixture does.
    void TearDown() override
    {
        mgr.shutDownAllProducts();
        quill::test::pumpMessagesFor (20);
        platform::DialogService::setInterceptorForTesting (nullptr);
        stateFile.deleteFile();
    }

    // The first call creates the product and with it reads the state file; later calls return the
    // same one. The cast relies on the product code standing for a Quorrel.
    Quorrel& product() { return *static_cast<Quorrel*> (mgr.getOrCreateProduct (Quorrel::productCode)); }
};
} // namespace quorrel_gui_test

using quorrel_gui_test::QuorrelTest;

TEST_F (QuorrelTest, PayloadPresetsThePedalsAndEveryTriggerOpensAWindow)
{
    // The pedal text fits the harp's pedal order D C B E F G A. E major sharpens D, C, F and G,
    // which gives ##--##-; Eb major flattens B, E and A, which gives --bb--b.
    const quorrel_gui_test::PayloadCase cases[] {
        { R"({"name":"E major","isMajor":1})", "##--##-" },
        { R"({"name":"Eb major","isMajor":true})", "--bb--b" },
        { R"({"name":"D minor","isMajor":0})", "--b----" },
        { R"({"name":"F# minor"})", "-#--##-" },       // no "isMajor": minor
        { R"({"isMajor":1})", "-------" },             // no "name": C major
        { R"({"name":"G# major","isMajor":1})", "#b-#b-#" }, // off the table: kept
        { R"({"name":"x","isMajor":1})", "#b-#b-#" },
        { "", "#b-#b-#" },
        { "{ not json", "#b-#b-#" },
    };
    auto& tool = product();
    for (const auto& c : cases)
    {
        // No key in the table yields this pattern, so finding it afterwards proves that the
        // trigger left the pedals alone. Setting it again for each case keeps one result from
        // leaking into the next.
        tool.getState().setProperty (QwlState::pedaling, "#b-#b-#", nullptr);
        tool.processHostMessageStr ("USER_TRIGGER", c.payload);
        EXPECT_EQ (tool.getState()[QwlState::pedaling].toString(), c.pedaling) << c.payload;
        ASSERT_NE (tool.getGadget(), nullptr) << c.payload;
        EXPECT_TRUE (tool.getGadget()->isOnDesktop()) << c.payload;
    }
}

// Payloads nested deep enough to overflow the framework's reader, or cut short: the pedals
// stay, the window opens, and the user hears of it once. A number too long for an integer
// still reads.
TEST_F (QuorrelTest, AnUnreadablePayloadKeepsThePedalsAndIsToldOnce)
{
    auto& tool = product();
    tool.getState().setProperty (QwlState::pedaling, "#b-#b-#", nullptr);
    // The huge number counts as true: the pedals come out as E major, where E minor would sharpen
    // F alone.
    tool.processHostMessageStr ("USER_TRIGGER", R"({"name":"E major","isMajor":12345678901234567890123})");
    EXPECT_EQ (tool.getState()[QwlState::pedaling].toString(), "##--##-");

    for (const auto& payload : { juce::String::repeatedString ("[", 50000), juce::String ("{ not json") })
    {
        tool.getState().setProperty (QwlState::pedaling, "#b-#b-#", nullptr);
        tool.processHostMessageStr ("USER_TRIGGER", payload);
        EXPECT_EQ (tool.getState()[QwlState::pedaling].toString(), "#b-#b-#");
        ASSERT_NE (tool.getGadget(), nullptr);
        // Notices come in order: one for the readable payload above would come first.
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([this] { return ! alerts.isEmpty(); }));
        EXPECT_EQ (alerts.size(), 1);
        EXPECT_TRUE (alerts[0].contains ("Quorrel")) << alerts[0];
        // Cleared so that the count of one holds for each payload by itself.
        alerts.clear();
    }
}

TEST_F (QuorrelTest, FreshStateSendsTheDefaultsInOrder)
{
    auto& tool = product();
    tool.openInterface ("");
    tool.getGadget()->onApply();

    ASSERT_EQ (sender.sent.size(), 1u);
    const auto& sent = sender.sent[0];
    EXPECT_EQ (sent.internalName, "Quorrel");
    EXPECT_EQ (sent.method, "apply");
    EXPECT_FALSE (sent.pressureLimited);
    // Comparing the whole JSON text pins the order of the properties as well as their values. The
    // switches travel as the strings "1" and "0", except nonWrittenAddBeams, which is a real bool.
    EXPECT_EQ (juce::JSON::toString (sent.arg, true),
               R"({"pedaling": "-------", "spell": "1", "writeGlissWord": "0", "beams": "Beams4", "slur": "1", )"
               R"("lineType": "Straight", "writePlayback": "1", "noSpellKeepNoteHead": "0", )"
               R"("noSpellFirstNoteBeams": "0", "nonWrittenAddBeams": true})");
    EXPECT_TRUE (sent.arg["nonWrittenAddBeams"].isBool());
}

TEST_F (QuorrelTest, StoredOptionsTravelNormalised)
{
    auto& tool = product();
    auto state = tool.getState();
    // One bad character discards the whole pedal text, not just its own place: ##x---- is sent as
    // seven dashes. Unknown beam and line names likewise fall back to Beams4 and Straight.
    state.setProperty (QwlState::pedaling, "##x----", nullptr);
    state.setProperty (QwlState::beams, "Beams7", nullptr);
    state.setProperty (QwlState::lineType, "Zigzag", nullptr);
    state.setProperty (QwlState::spell, false, nullptr);
    state.setProperty (QwlState::writeGlissWord, true, nullptr);
    state.setProperty (QwlState::noSpellKeepNoteHead, true, nullptr);
    // This switch feeds two properties of the argument: itself, and noSpellFirstNoteBeams as its
    // opposite. False here gives "1" there, while the default true gives "0" in the test above.
    state.setProperty (QwlState::nonWrittenAddBeams, false, nullptr);
    state.setProperty (QwlState::writePlayback, false, nullptr);
    state.setProperty (QwlState::slur, false, nullptr);
    const auto arg = tool.buildApplyArgument();
    EXPECT_EQ (juce::JSON::toString (arg, true),
               R"({"pedaling": "-------", "spell": "0", "writeGlissWord": "1", "beams": "Beams4", "slur": "0", )"
               R"("lineType": "Straight", "writePlayback": "0", "noSpellKeepNoteHead": "1", )"
               R"("noSpellFirstNoteBeams": "1", "nonWrittenAddBeams": false})");

    state.setProperty (QwlState::beams, "Beams2", nullptr);
    state.setProperty (QwlState::lineType, "Wavy", nullptr);
    EXPECT_EQ (tool.buildApplyArgument()["beams"].toString(), "Beams2");
    EXPECT_EQ (tool.buildApplyArgument()["lineType"].toString(), "Wavy");
}

TEST_F (QuorrelTest, EveryApplyReplyButAFailureIsFollowedByOnePostProcess)
{
    auto& tool = product();
    // Even a plain false, an empty object or no value at all counts as done. Only the object
    // further down, which carries success as false, stops the sequence.
    const juce::var replies[] { true, false, juce::var (new juce::DynamicObject()), juce::var() };
    for (const auto& reply : replies)
    {
        sender.sent.clear();
        tool.apply();
        ASSERT_EQ (sender.sent.size(), 1u);
        ASSERT_NE (sender.sent[0].onResponse, nullptr);
        // Copied out first, because the callback sends again and so adds to the list it is stored
        // in. That can move the entries, and the function would be running from a place that is
        // gone.
        const auto callback = sender.sent[0].onResponse;
        callback (reply);
        ASSERT_EQ (sender.sent.size(), 2u) << juce::JSON::toString (reply);
        EXPECT_EQ (sender.sent[1].method, "applyPostProcess");
        EXPECT_TRUE (sender.sent[1].arg.isVoid());
        EXPECT_FALSE (sender.sent[1].hasCallback);
    }
    EXPECT_TRUE (messages.isEmpty());

    // Nothing written: the window says why and nothing follows.
    sender.sent.clear();
    tool.apply();
    sender.sent[0].onResponse (juce::JSON::parse (R"({"success": false, "error": "Select the notes to join with a glissando first."})"));
    // The count stays at the apply itself, so no post-processing was asked for.
    EXPECT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (messages, juce::StringArray ("Select the notes to join with a glissando first."));
}

TEST_F (QuorrelTest, DiagramUndoAndRedoFromTheWindow)
{
    auto& tool = product();
    // The payload sets the pedals that the diagram call must carry; undo and redo take no argument
    // and expect no reply.
    tool.openInterface (R"({"name":"Eb major","isMajor":1})");
    auto* window = tool.getGadget();
    window->onInsertDiagram();
    window->onUndo();
    window->onRedo();

    ASSERT_EQ (sender.sent.size(), 3u);
    EXPECT_EQ (sender.sent[0].method, "insertDiagram");
    EXPECT_EQ (juce::JSON::toString (sender.sent[0].arg, true), R"({"pedaling": "--bb--b"})");
    EXPECT_TRUE (sender.sent[0].hasCallback);
    EXPECT_EQ (sender.sent[1].method, "undo");
    EXPECT_EQ (sender.sent[2].method, "redo");
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_TRUE (sender.sent[i].arg.isVoid());
        EXPECT_FALSE (sender.sent[i].hasCallback);
    }

    // A text shorter than seven pedals is treated like one with bad characters and goes out as all
    // dashes.
    tool.getState().setProperty (QwlState::pedaling, "#", nullptr);
    tool.insertDiagram();
    EXPECT_EQ (sender.sent.back().arg["pedaling"].toString(), "-------");
}

TEST_F (QuorrelTest, TwoTriggersReplaceTheWindowAndWriteNothingUntilTheToolGoes)
{
    auto& tool = product();
    tool.openInterface ("");
    // A safe pointer turns null when its component is deleted, so the test can watch the old
    // window go without touching freed memory.
    juce::Component::SafePointer<QwlGadget> first (tool.getGadget());
    tool.openInterface ("");
    ASSERT_NE (tool.getGadget(), nullptr);
    EXPECT_NE (tool.getGadget(), first.getComponent());
    // The replaced window is deleted from the message loop, so messages have to run before it is
    // gone.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return first == nullptr; }));
    // Value trees compare equal only when they share the same data, so the new window works on the
    // tool's own state and not on a copy.
    EXPECT_EQ (tool.getGadget()->getState().getTree(), tool.getState());
    // Replacing a window is not closing it, so nothing has been stored yet.
    EXPECT_FALSE (stateFile.exists());

    // Quitting with the window open keeps the state as closing does.
    mgr.shutDownAllProducts();
    EXPECT_TRUE (stateFile.existsAsFile());
}

TEST_F (QuorrelTest, CloseButtonStoresTheStateAndDeletesTheWindowAfterwards)
{
    auto& tool = product();
    tool.openInterface (R"({"name":"E major","isMajor":1})");
    juce::Component::SafePointer<QwlGadget> window (tool.getGadget());

    ASSERT_TRUE (quill::test::pressCloseButton (*window));

    // The tool lets go of the window and stores the state while the click is still being handled;
    // the window is only hidden at this point and is deleted once messages run.
    EXPECT_EQ (tool.getGadget(), nullptr);
    ASSERT_TRUE (stateFile.existsAsFile());
    EXPECT_EQ (juce::ValueTree::fromXml (stateFile.loadFileAsString())[QwlState::pedaling].toString(), "##--##-");
    ASSERT_NE (window.getComponent(), nullptr); // still on the stack of its close button
    EXPECT_FALSE (window->isVisible());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return window == nullptr; }));
}

TEST_F (QuorrelTest, StoredStateIsReadAtCreation)
{
    // The file has to be in place before the first product() call, since the state is read at
    // creation.
    ASSERT_TRUE (stateFile.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (stateFile.replaceWithText (R"(<STATE pedaling="--bb--b" beams="Beams3" spell="0"/>)"));
    auto& tool = product();
    const auto arg = tool.buildApplyArgument();
    EXPECT_EQ (arg["pedaling"].toString(), "--bb--b");
    EXPECT_EQ (arg["beams"].toString(), "Beams3");
    EXPECT_EQ (arg["spell"].toString(), "0");
}
} // namespace
} // namespace qwl
