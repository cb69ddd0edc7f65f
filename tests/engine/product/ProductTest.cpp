/*
 * Checks what a tool does once it exists: opening on a host trigger, sending requests under its
 * internal name, and keeping state and preferences as XML files. The fixture gets a recording tool
 * through the registry and the manager, and a fake sender collects the requests. The first opening
 * is special: it alone is flagged as first, and triggers that arrive before it returns are
 * dropped. State and preference files have separate folders, and an invalid tree is handled
 * differently in each.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistrar.h"
#include "engine/product/ProductRegistry.h"
#include "support/FakeActionSender.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace product_test
{
namespace
{
// A tool that records its openings; it can run a nested trigger from inside its first one,
// as a modal welcome window does.
class RecordingTool : public Product
{
public:
    static constexpr const char* productCode = "RTL";

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Recorder"; }
    juce::String getDisplayName() const override { return "Recorder"; }

    void onOpenInterface (bool firstTime, juce::String payload) override
    {
        // Recorded before the nested call below, so that a nested opening which got through would
        // show up as an extra entry.
        openings.push_back ({ firstTime, payload });
        // The exchange empties the member before the callback runs, so a nested opening could not
        // start it again and recurse without end.
        if (duringFirstOpening)
            std::exchange (duringFirstOpening, nullptr)();
    }

    std::vector<std::pair<bool, juce::String>> openings;
    std::function<void()> duringFirstOpening;
};

class SomeRequest : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "someMethod"; }
};

struct ProductTest : ::testing::Test
{
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };

    RecordingTool& tool()
    {
        // The registry is static and keeps its entries from test to test, so the tool is
        // registered just when its code is not yet known. The tool itself belongs to this test's
        // mgr, and a repeated call returns the same one.
        if (ProductRegistry::findFirst (RecordingTool::productCode) == nullptr)
            ProductRegistrar<RecordingTool> { ProductRegistrar<RecordingTool>::defaultFactory };
        return *static_cast<RecordingTool*> (mgr.getOrCreateProduct (RecordingTool::productCode));
    }
};
} // namespace

TEST_F (ProductTest, OnlyAnExactUserTriggerOpensAndOnlyTheFirstOpeningIsFirst)
{
    auto& t = tool();
    t.processHostMessageStr ("user_trigger", "a");
    t.processHostMessageStr ("OTHER", "b");
    EXPECT_TRUE (t.openings.empty());

    t.processHostMessageStr ("USER_TRIGGER", "one");
    t.processHostMessageStr ("USER_TRIGGER", "two");
    ASSERT_EQ (t.openings.size(), 2u);
    // The flag follows real openings, not messages: the two ignored commands above do not use up
    // the first time.
    EXPECT_EQ (t.openings[0], std::pair (true, juce::String ("one")));
    EXPECT_EQ (t.openings[1], std::pair (false, juce::String ("two")));
}

TEST_F (ProductTest, ATriggerDuringTheFirstOpeningIsDropped)
{
    auto& t = tool();
    // Calls openInterface while the first opening is still running, which is the state a modal
    // window would leave the tool in.
    t.duringFirstOpening = [&t] { t.openInterface ("nested"); };
    t.openInterface ("first");
    t.openInterface ("third");

    // Three calls leave two entries: "nested" is lost, not queued for later, and "third" is no
    // longer a first opening.
    ASSERT_EQ (t.openings.size(), 2u);
    EXPECT_EQ (t.openings[0], std::pair (true, juce::String ("first")));
    EXPECT_EQ (t.openings[1], std::pair (false, juce::String ("third")));
}

TEST_F (ProductTest, RequestsCarryTheInternalNameAndTheArgumentCopy)
{
    auto& t = tool();
    SomeRequest request;
    request.setArg (juce::var (5));
    t.sendAction (request, false);
    t.sendActionWithPressureLimit (request);
    t.sendActionConnectionRequest ([] (juce::var) {});

    // The connection request is counted on its own, so three calls give two entries here.
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (sender.sent[0].internalName, "Recorder");
    EXPECT_EQ (sender.sent[0].method, "someMethod");
    EXPECT_EQ ((int) sender.sent[0].arg, 5);
    EXPECT_FALSE (sender.sent[0].pressureLimited);
    EXPECT_TRUE (sender.sent[1].pressureLimited);
    EXPECT_EQ (sender.connectionRequests, 1);
}

TEST_F (ProductTest, WebSocketActionKeepsACopyOfTheArgumentObject)
{
    // The object lives on the stack, so the action must not hold on to it by pointer. The later
    // change to "after" shows that setArgObj took a copy of its own.
    juce::DynamicObject object;
    object.setProperty ("dataStr", "before");
    SomeRequest request;
    request.setArgObj (object);
    object.setProperty ("dataStr", "after");
    EXPECT_EQ (request.getArg()["dataStr"].toString(), "before");
}

TEST_F (ProductTest, StateFilesLiveInTheTempFolderUnderTheInternalName)
{
    auto& t = tool();
    EXPECT_EQ (t.getStateDir(), quill::test::getTempFolder().getChildFile ("Recorder"));

    juce::ValueTree state ("STATE");
    state.setProperty ("x", 12, nullptr);
    // A value with a line break is the hard case: it must come back as a plain LF although the
    // file's own line ends are written as CRLF.
    state.appendChild (juce::ValueTree ("CHILD").setProperty ("text", "a\nb", nullptr), nullptr);
    t.storeStateFile (state, "state.xml");

    const auto file = t.getStateDir().getChildFile ("state.xml");
    const auto bytes = quill::test::readBytes (file);
    EXPECT_TRUE (bytes.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<STATE"));
    // Taking out the CRLF pairs first leaves just lone LF characters to be found.
    EXPECT_FALSE (bytes.replace ("\r\n", "").containsChar ('\n')) << "every line end is CRLF";

    juce::ValueTree restored ("STATE");
    t.attemptRetrieveStateFile (restored, "state.xml");
    EXPECT_TRUE (restored.isEquivalentTo (state));
}

TEST_F (ProductTest, UnreadableStateFilesLeaveTheTreeAndInvalidTreesDiffer)
{
    auto& t = tool();
    juce::ValueTree defaults ("STATE");
    defaults.setProperty ("kept", true, nullptr);

    for (const char* content : { "", "<?xml version=\"1.0\"?>", "plain text" })
    {
        t.getStateDir().createDirectory();
        t.getStateDir().getChildFile ("bad.xml").replaceWithText (content);
        // Copying a ValueTree copies a handle to the same node, and == compares that identity. The
        // check below therefore fails if the reader puts a new tree in place of the old one.
        auto tree = defaults;
        t.attemptRetrieveStateFile (tree, "bad.xml");
        EXPECT_TRUE (tree == defaults) << content;
    }
    auto missing = defaults;
    t.attemptRetrieveStateFile (missing, "missing.xml");
    EXPECT_TRUE (missing == defaults);

    // An invalid tree writes an empty state file but no preferences file.
    t.storeStateFile ({}, "empty.xml");
    EXPECT_TRUE (t.getStateDir().getChildFile ("empty.xml").existsAsFile());
    EXPECT_EQ (t.getStateDir().getChildFile ("empty.xml").getSize(), 0);
    t.storePreferencesFile ({}, "prefs.xml");
    EXPECT_FALSE (t.getPreferencesDir().getChildFile ("prefs.xml").exists());
}

TEST_F (ProductTest, PreferencesFolderIsCreatedEvenByAReadAndFilesRoundTrip)
{
    auto& t = tool();
    const auto dir = quill::test::getKitRoot().getChildFile ("Preferences/Recorder");
    EXPECT_EQ (t.getPreferencesDir(), dir);
    // Asking for the path does not create the folder; the read below does, even though it finds no
    // file.
    EXPECT_FALSE (dir.exists());

    juce::ValueTree prefs ("PREFERENCES");
    t.attemptRetrievePreferencesFile (prefs, "preferences.xml");
    EXPECT_TRUE (dir.isDirectory());
    EXPECT_EQ (prefs.getType().toString(), "PREFERENCES");

    prefs.setProperty ("colour", "ff00ff00", nullptr);
    t.storePreferencesFile (prefs, "preferences.xml");
    // Starts as an invalid tree without a type, so both type and properties have to come from the
    // file.
    juce::ValueTree restored;
    t.attemptRetrievePreferencesFile (restored, "preferences.xml");
    EXPECT_TRUE (restored.isEquivalentTo (prefs));
    EXPECT_TRUE (quill::test::readBytes (dir.getChildFile ("preferences.xml")).contains ("\r\n"));
}
} // namespace product_test
} // namespace
