/*
 * Tests the key modulation tool with a recording sender in place of the host. Payloads go in as
 * text and show up in the tool's state tree, while its actions come out as requests whose
 * arguments are compared as JSON. Replies are played back by calling the stored callback by hand.
 * The fixture also catches dialogs, so notices can be counted, and removes the state file that the
 * tool writes when it is destroyed.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/DialogService.h"
#include "products/dvxm/Drumlish.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace dvxm
{
namespace
{
namespace drumlish_test
{
struct DrumlishTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    // Built from sender and registry, so it is declared after them: members are made in this order
    // and destroyed in reverse.
    ProductMgr mgr { sender, registry };

    juce::File stateFile = quill::test::getTempFolder().getChildFile ("Drumlish/state.xml");
    juce::StringArray alerts;

    void SetUp() override
    {
        // Answers each dialog at once and keeps its message. The function holds a pointer to this
        // fixture, so TearDown has to take it out again.
        platform::DialogService::setInterceptorForTesting ([this] (const platform::DialogService::Request& r) {
            alerts.add (r.message);
            return platform::DialogService::Answer::confirmed;
        });
    }

    void TearDown() override
    {
        // The order matters. Shutting down destroys the tool, which writes its state file, so the
        // file can only be deleted afterwards, or the next test would start from it. The
        // interceptor stays until late notices have been delivered.
        mgr.shutDownAllProducts();
        quill::test::pumpMessagesFor (20); // notices come on a later turn
        platform::DialogService::setInterceptorForTesting (nullptr);
        stateFile.deleteFile();
    }

    // Makes the tool on the first call and gives the same one later. The cast is unchecked and
    // relies on the registry making a Drumlish for this code.
    Drumlish& product() { return *static_cast<Drumlish*> (mgr.getOrCreateProduct (Drumlish::productCode)); }

    // The last request's argument as one line of JSON.
    juce::String lastArg() const { return sender.sent.empty() ? juce::String() : juce::JSON::toString (sender.sent.back().arg, true); }
};
} // namespace drumlish_test

using drumlish_test::DrumlishTest;

// The name is what stands before the first "_", and the rest must be exactly "Minor" to give a
// minor key. Without a "_" the whole text is dropped for C major, even "Eb". From "Ax" only the
// readable "A" is kept.
TEST_F (DrumlishTest, KeysReadFromTheirTextForms)
{
    struct Case { const char* text; const char* name; dvx::Key::Type type; };
    const Case cases[] {
        { "F#_Minor", "F#", dvx::Key::Type::Minor },
        { "Bb_Major", "Bb", dvx::Key::Type::Major },
        { "Bb_minor", "Bb", dvx::Key::Type::Major }, // only "Minor" is minor
        { "C", "C", dvx::Key::Type::Major },          // no "_": C major
        { "Eb", "C", dvx::Key::Type::Major },
        { "", "C", dvx::Key::Type::Major },
        { "G#_Minor_x", "G#", dvx::Key::Type::Major },
        { "Ax_Minor", "A", dvx::Key::Type::Minor },
    };
    for (const auto& c : cases)
    {
        const auto key = dvx::Key::fromString (c.text);
        EXPECT_EQ (key.getName(), c.name) << c.text;
        EXPECT_EQ (key.getType(), c.type) << c.text;
    }
    EXPECT_EQ (dvx::Key::fromName ("F#", dvx::Key::Type::Minor).toString(), "F#_Minor");
}

TEST_F (DrumlishTest, PayloadSetsTheSourceKeyAndPointsTheDialAtIt)
{
    auto& tool = product();
    auto state = tool.getState();
    // Set once, ahead of the first payload, which must clear it; the later payloads must not bring
    // it back.
    state.setProperty (DvxState::selectedInterval, "Maj3", nullptr);
    struct Case { const char* payload; const char* key; const char* type; };
    // A comma before the closing brace is accepted. Only the flag decides the type; a word after
    // the name, as in "A major", is dropped. The empty payload comes last, so that the Eb major
    // left by the row before it shows that nothing moved.
    const Case cases[] {
        { R"({"srcKeyName":"F#","srcKeyIsMajor":0,})", "F#_Minor", "Minor" },
        { R"({"srcKeyName":"A major","srcKeyIsMajor":1,})", "A_Major", "Major" },
        { R"({"srcKeyName":"Eb major","srcKeyIsMajor":1})", "Eb_Major", "Major" },
        { R"({"srcKeyIsMajor":1,})", "C_Major", "Major" }, // no name: built from an empty one
        { "{", "C_Minor", "Minor" },                        // nothing readable: not major
        { R"({"srcKeyName":"Eb","srcKeyIsMajor":1,})", "Eb_Major", "Major" },
        { "", "Eb_Major", "Major" },                        // no passage selected: the dial stays
    };
    for (const auto& c : cases)
    {
        tool.processHostMessageStr ("USER_TRIGGER", c.payload);
        EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), c.key) << c.payload;
        EXPECT_EQ (state[dvx::IDs::selectedKey].toString(), c.key) << c.payload;
        EXPECT_EQ (state[dvx::IDs::knobKeyType].toString(), c.type) << c.payload;
        EXPECT_FALSE (state.hasProperty (DvxState::selectedInterval)) << c.payload;
    }
    // Taking a payload only sets the dial and sends no request to the host.
    EXPECT_TRUE (sender.sent.empty());
}

// Payloads the framework's JSON reader crashed on or read into undefined behaviour: the tool
// opens on the defaults of an unreadable payload and says so once; a number too long for an
// integer is still read.
TEST_F (DrumlishTest, AnUnreadablePayloadOpensOnTheDefaultsAndIsToldOnce)
{
    auto& tool = product();
    auto state = tool.getState();
    // Neither flag fits a 64-bit integer, yet both still count as set, so the key is major.
    tool.processHostMessageStr ("USER_TRIGGER", R"({"srcKeyName":"A","srcKeyIsMajor":1234567890123456789012,})");
    EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), "A_Major");
    tool.processHostMessageStr ("USER_TRIGGER", R"({"srcKeyName":"A","srcKeyIsMajor":-12345678901234567890})");
    EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), "A_Major");

    // One payload is nested 50000 arrays deep, the other ends where a value should begin. Both
    // must give C minor, the same defaults as the lone "{" in the test above.
    for (const auto& payload : { juce::String::repeatedString ("[", 50000), juce::String ("{\"srcKeyName\":") })
    {
        tool.processHostMessageStr ("USER_TRIGGER", payload);
        EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), "C_Minor");
        ASSERT_NE (tool.getGadget(), nullptr);
        // Notices come in order: one for a readable payload above would come first.
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([this] { return ! alerts.isEmpty(); }));
        EXPECT_EQ (alerts.size(), 1);
        EXPECT_TRUE (alerts[0].contains ("Drumlish")) << alerts[0];
        // Emptied so that the next payload's notice is counted from zero.
        alerts.clear();
    }
}

TEST_F (DrumlishTest, ArgumentsFollowTheModeInAFixedMemberOrder)
{
    auto& tool = product();
    auto state = tool.getState();
    // The source key stays A major for all rows; the destination names in Interval mode are
    // reckoned from it.
    state.setProperty (dvx::IDs::sourceKey, "A_Major", nullptr);
    struct Case
    {
        const char* mode;
        const char* interval; // null: none selected
        const char* selectedKey;
        const char* knobType;
        bool autoPlay;
        int subAction; // 0 apply, 1 insertSignature, 2 play
        const char* json;
    };
    // Key mode takes the destination from selectedKey and knobKeyType and ignores the interval; an
    // absent mode counts as Key. In Interval mode itvDegree is the interval's number less one,
    // with its sign: "Per5" gives 4, "-Maj2" gives -1. Only insertSignature names a destination
    // there, the source key moved by the interval: A up a "Maj3" is C#, down a "Maj2" is G. With
    // no interval selected, both interval members are empty.
    const Case cases[] {
        { "Key", nullptr, "Bb_Major", "Major", false, 0,
          R"({"subAction":"TransposeMusic","trWrittenSig":"0","autoPlay":"0","mode":"K","destKeyName":"Bb","destKeyType":"Major","itvType":"","itvDegree":""})" },
        { nullptr, "Per5", "F#_Minor", "Minor", true, 1,
          R"({"subAction":"InsertSignature","trWrittenSig":"0","autoPlay":"1","mode":"K","destKeyName":"F#","destKeyType":"Minor","itvType":"","itvDegree":""})" },
        { "Interval", "Per5", "Bb_Major", "Major", false, 1,
          R"({"subAction":"InsertSignature","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"E","destKeyType":"","itvType":"5","itvDegree":"4"})" },
        { "Interval", "Per5", "Bb_Major", "Major", false, 0,
          R"({"subAction":"TransposeMusic","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"","destKeyType":"","itvType":"5","itvDegree":"4"})" },
        { "Interval", "-Maj2", "C_Major", "Major", false, 1,
          R"({"subAction":"InsertSignature","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"G","destKeyType":"","itvType":"5","itvDegree":"-1"})" },
        { "Interval", "Per1", "C_Major", "Major", false, 2,
          R"({"subAction":"Play","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"","destKeyType":"","itvType":"5","itvDegree":"0"})" },
        { "Interval", "Dim7", "C_Major", "Major", false, 0,
          R"({"subAction":"TransposeMusic","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"","destKeyType":"","itvType":"3","itvDegree":"6"})" },
        { "Interval", "Maj3", "C_Major", "Major", false, 1,
          R"({"subAction":"InsertSignature","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"C#","destKeyType":"","itvType":"5","itvDegree":"2"})" },
        { "Interval", nullptr, "C_Major", "Major", false, 0,
          R"({"subAction":"TransposeMusic","trWrittenSig":"0","autoPlay":"0","mode":"I","destKeyName":"","destKeyType":"","itvType":"","itvDegree":""})" },
    };
    for (const auto& c : cases)
    {
        // A null means the property is absent, not empty. It has to be removed, since the tree
        // still holds the value from the row before.
        if (c.mode != nullptr)
            state.setProperty (DvxState::transposingMode, c.mode, nullptr);
        else
            state.removeProperty (DvxState::transposingMode, nullptr);
        if (c.interval != nullptr)
            state.setProperty (DvxState::selectedInterval, c.interval, nullptr);
        else
            state.removeProperty (DvxState::selectedInterval, nullptr);
        state.setProperty (dvx::IDs::selectedKey, c.selectedKey, nullptr);
        state.setProperty (dvx::IDs::knobKeyType, c.knobType, nullptr);
        state.setProperty (DvxState::autoPlay, c.autoPlay, nullptr);
        if (c.subAction == 0)
            tool.apply (false);
        else if (c.subAction == 1)
            tool.insertSignature();
        else
            tool.play();
        // Stops the test here, because back() on an empty list is undefined.
        ASSERT_FALSE (sender.sent.empty());
        EXPECT_EQ (sender.sent.back().method, "Apply");
        EXPECT_EQ (sender.sent.back().internalName, "Drumlish");
        EXPECT_FALSE (sender.sent.back().pressureLimited);
        // The expected text is parsed and printed the same way as the argument, so spacing cannot
        // matter. The order of members still does, as JUCE keeps them in the order in which they
        // were added.
        EXPECT_EQ (lastArg(), juce::JSON::toString (juce::JSON::parse (c.json), true)) << c.mode << " " << (c.interval != nullptr ? c.interval : "-");
    }
}

TEST_F (DrumlishTest, ObjectRepliesUpdateTheSourceKeyOthersChangeNothing)
{
    auto& tool = product();
    auto state = tool.getState();
    tool.apply (false);
    ASSERT_EQ (sender.sent.size(), 1u);
    // The sender only records the request, so its callback is kept here and called by hand, once
    // for each reply to try.
    const auto reply = sender.sent[0].onResponse;

    reply (juce::JSON::parse (R"({"srcKeyName":"Eb major","srcKeyIsMajor":true})"));
    EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), "Eb_Major");
    EXPECT_EQ (state[dvx::IDs::knobKeyType].toString(), "Major");
    reply (juce::JSON::parse (R"({"srcKeyName":"G minor","srcKeyIsMajor":false})"));
    EXPECT_EQ (state[dvx::IDs::sourceKey].toString(), "G_Minor");
    EXPECT_EQ (state[dvx::IDs::knobKeyType].toString(), "Minor");

    // createCopy makes a deep copy. Plain assignment would share the data with state, and the
    // comparison below could then never fail.
    const auto before = state.createCopy();
    // A bool, a void, a bare text and an array: none is an object, so not even the text that names
    // a key may change the state.
    for (const auto& other : { juce::var (false), juce::var(), juce::var ("Eb major"), juce::JSON::parse ("[1, 2]") })
    {
        reply (other);
        EXPECT_TRUE (state.isEquivalentTo (before)) << juce::JSON::toString (other);
    }
}

TEST_F (DrumlishTest, StateIsWrittenOnceByTheDestructor)
{
    auto& tool = product();
    tool.processHostMessageStr ("USER_TRIGGER", R"({"srcKeyName":"D","srcKeyIsMajor":1,})");
    tool.closeGadget();
    EXPECT_FALSE (stateFile.exists()) << "closing writes nothing";

    // This destroys the tool, so the reference above must not be used from here on.
    mgr.shutDownAllProducts();
    ASSERT_TRUE (stateFile.existsAsFile());
    const auto tree = juce::ValueTree::fromXml (stateFile.loadFileAsString());
    EXPECT_EQ (tree.getType().toString(), "STATE");
    EXPECT_EQ (tree[dvx::IDs::sourceKey].toString(), "D_Major");

    // The next run reads it back.
    ProductMgr again { sender, registry };
    // A second manager with the same registry makes a new tool, which can know D major only from
    // the file.
    auto* reread = static_cast<Drumlish*> (again.getOrCreateProduct (Drumlish::productCode));
    EXPECT_EQ (reread->getState()[dvx::IDs::selectedKey].toString(), "D_Major");
    again.shutDownAllProducts();
}
} // namespace
} // namespace dvxm
