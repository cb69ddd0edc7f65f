#include "engine/state/KitPaths.h"
#include "products/bwy/BwyActionsApplyLayoutScript.h"
#include "standin/host/StandinHost.h"
#include "standin/score/PageLayout.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace
{
namespace bellwyn_script_test
{
namespace
{
using standin::ScoreModel;

// The page format script and the engine installed as setup mode does, and a stand-in host
// that has loaded them, with the wind trio open: 14 bars laid out as 8a3 - 14a2.
struct BellwynScriptTest : ::testing::Test
{
    BellwynScriptTest()
    {
        host = quill::test::loadToolScripts ({ "BWY" });
        juce::String error;
        if (! host->openScoreFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/wind-trio.json"), error))
            throw std::runtime_error (error.toStdString());
    }

    standin::SimulatedScore& score() { return *host->getDesk().getActive(); }
    ScoreModel& model() { return score().getModel(); }

    juce::var call (const juce::String& method, const juce::var& arg)
    {
        const auto outcome = host->call ("Ombra", "callMethod", { 1, "NOX_Bellwyn", method, arg });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome.result;
    }

    // The pages the script reports, as the tool writes them back.
    juce::String reportedScript()
    {
        const auto report = call ("init", {});
        juce::StringArray pages;
        if (const auto* list = report["methodRes"]["pageList"].getArray())
            for (const auto& page : *list)
                pages.add (juce::String ((int) page["firstBar"] + (int) page["barCount"] - 1) + "a" + page["systemCount"].toString());
        return pages.joinIntoString (" - ");
    }

    void apply (const juce::String& layoutScript) { call ("applyLayoutScript", bwy::BwyActions::ApplyLayoutScript::layoutScriptToVar (layoutScript)); }

    // Every bar's break type, one digit a bar.
    juce::String breakTypes()
    {
        juce::String types;
        for (const auto& bar : model().bars)
            types << bar.breakType;
        return types;
    }

    std::unique_ptr<standin::StandinHost> host;
};
} // namespace

TEST_F (BellwynScriptTest, ThePageReportCountsEveryPagesSystemsOnce)
{
    const auto report = call ("init", {})["methodRes"];
    EXPECT_EQ (juce::JSON::toString (report, true),
               R"({"pageCount": 2, "pageList": [{"index": 0, "firstBar": 1, "barCount": 8, "systemCount": 3}, )"
               R"({"index": 1, "firstBar": 9, "barCount": 6, "systemCount": 2}]})");

    // A page whose first system holds one bar is counted right as well.
    apply ("8a3 - 9a1 - 14a2");
    EXPECT_EQ (reportedScript(), "8a3 - 9a1 - 14a2");

    juce::String error;
    ASSERT_NE (host->openScoreText (R"({"bars": [{"meter": "4/4"}, {}, {}], "staves": [{}]})", error), nullptr) << error;
    EXPECT_EQ (juce::JSON::toString (call ("init", {})["methodRes"], true),
               R"({"pageCount": 1, "pageList": [{"index": 0, "firstBar": 1, "barCount": 3, "systemCount": 1}]})");
}

TEST_F (BellwynScriptTest, PagesBecomeBreakTypesOfTheirBars)
{
    struct Case
    {
        const char* script;
        const char* types; // bars 1 to 14 after applying it to the sample without its breaks (7: none given)
        const char* reported;
    };
    const Case cases[] {
        { "8a3", "11212114777777", "8a3 - 14a2" },
        { "8a3 - 14a2", "11212114112114", "8a3 - 14a2" },
        // One-bar systems get their break too.
        { "3a3", "22477777777777", "3a3 - 14a3" },
        { "4a2 - 14a3", "12141121112114", "4a2 - 14a3" },
        // Bars past the end are left out: the page ends with the score, and its first system,
        // cut short there, keeps bars 9 to 14 together.
        { "8a3 - 20a2", "11212114111114", "8a3 - 14a1" },
        { "8a3 - 30a2 - 40a1", "11212114111114", "8a3 - 14a1" },
        // A page ending before it starts has no systems, and its last bar ends a page.
        { "5a2 - 3a1", "11414777777777", "3a1 - 5a1 - 14a3" },
        { "", "77777777777777", "12a3 - 14a1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.script);
        juce::String error;
        ASSERT_TRUE (host->openScoreFile (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/wind-trio.json"), error)) << error;
        for (auto& bar : model().bars)
            bar.breakType = standin::ScoreModel::kDefaultBreak;
        apply (c.script);
        EXPECT_EQ (breakTypes(), c.types);
        EXPECT_EQ (score().redrawWrites, juce::Array<bool> ({ false, true }));
        EXPECT_EQ (reportedScript(), c.reported);
    }
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty());
}

TEST_F (BellwynScriptTest, AMissingPageListStopsBeforeRedrawingIsSwitchedOff)
{
    const auto before = breakTypes();
    call ("applyLayoutScript", juce::JSON::parse (R"({"error": "x"})"));
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray ({ "An error occured. Argument 'pageList' could not be found." }));
    EXPECT_TRUE (score().redrawWrites.isEmpty());
    EXPECT_EQ (breakTypes(), before);
}

TEST_F (BellwynScriptTest, TheMenuEntryOpensTheToolWithThePageCount)
{
    const auto& entries = host->getRecords().menuEntries;
    EXPECT_TRUE (std::any_of (entries.begin(), entries.end(), [] (const auto& e) {
        return e.plugin == "NOX_Bellwyn" && e.text == "Bellwyn 2025.8" && e.method == "Run";
    }));
    const auto run = host->call ("NOX_Bellwyn", "Run");
    ASSERT_TRUE (run.succeeded()) << run.error.toString();
    EXPECT_TRUE (KitPaths::getTempDirectory().getChildFile ("hostOutbox.txt").loadFileAsString().contains ("BWY.USER_TRIGGER|{\"pageCount\":\"2\"}"));
}
} // namespace bellwyn_script_test
} // namespace
