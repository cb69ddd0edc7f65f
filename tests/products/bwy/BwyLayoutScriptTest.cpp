/*
 * Checks the conversions between layout scripts, page lists and host reports, with no window
 * involved. A script entry names a page's last bar and system count; its first bar follows from
 * the page before. layoutScriptToVar makes the host's argument from that, BwyStateLoader::load
 * fills the state from a report, and buildLayoutScriptFromState turns the stored pages back into a
 * script. Most expectations are tables in the short notation of describePages.
 */
#include "products/bwy/Bellwyn.h"
#include "products/bwy/BwyActionsApplyLayoutScript.h"
#include "products/bwy/BwyStateLoader.h"

#include <gtest/gtest.h>

#include <limits>

namespace bwy
{
namespace
{
namespace bwy_layout_script_test
{
using BwyActions::ApplyLayoutScript;

// Each page of the argument as "firstBar-lastBar/systemCount: first-last first-last ...".
juce::StringArray describePages (const juce::var& arg)
{
    juce::StringArray pages;
    if (const auto* list = arg["pageList"].getArray())
        for (const auto& page : *list)
        {
            juce::StringArray systems;
            // The array is used unchecked, so each page must carry a systemList, even an empty
            // one.
            for (const auto& system : *page["systemList"].getArray())
                systems.add (system["firstBar"].toString() + "-" + system["lastBar"].toString());
            // A page without systems ends at its colon, as in "6-3/1:", with no trailing blank.
            pages.add (page["firstBar"].toString() + "-" + page["lastBar"].toString() + "/" + page["systemCount"].toString()
                       + ":" + (systems.isEmpty() ? "" : " ") + systems.joinIntoString (" "));
        }
    return pages;
}

// The expected ranges come from adding bars / systems repeatedly to the first bar and rounding.
// For 8a3 the sums 1, 3.67, 6.33 and 9 round to starts 1, 4 and 6, and each system ends one bar
// before the next start, the last on the page's last bar.
TEST (BwyLayoutScriptTest, ScriptsBecomePagesSplitEvenlyIntoSystemsInSinglePrecision)
{
    struct Case
    {
        const char* script;
        std::vector<const char*> pages;
    };
    // With more systems than bars some systems are empty and end before they start, like 2-1 in
    // 3a5. A missing count reads as 0 and yields one system over the whole page. A page that ends
    // before it begins keeps its numbers but gets no systems. Blanks and repeated separators add
    // no pages.
    const Case cases[] {
        { "8a3 - 14a2", { "1-8/3: 1-3 4-5 6-8", "9-14/2: 9-11 12-14" } },
        // The third sum falls just short of 11 and adds an entry past the page.
        { "10a3", { "1-10/3: 1-3 4-7 8-10 11-10" } },
        { "10a4", { "1-10/4: 1-3 4-5 6-8 9-10" } },
        // Summed in double precision this would end in an extra "21-20".
        { "4a1 - 20a3", { "1-4/1: 1-4", "5-20/3: 5-9 10-15 16-20" } },
        { "3a5", { "1-3/5: 1-1 2-1 2-2 3-2 3-3" } },
        { "3a3", { "1-3/3: 1-1 2-2 3-3" } },
        { "12a", { "1-12/0: 1-12" } },
        { "12a1", { "1-12/1: 1-12" } },
        { "5a2 - 3a1", { "1-5/2: 1-3 4-5", "6-3/1:" } },
        { "8a3\n14a2", { "1-8/3: 1-3 4-5 6-8", "9-14/2: 9-11 12-14" } },
        { "  8a3 \r\n\n - - 14a2 -\n", { "1-8/3: 1-3 4-5 6-8", "9-14/2: 9-11 12-14" } },
        { " 8a 3", { "1-8/3: 1-3 4-5 6-8" } },
        { "", {} },
        { " - \n ", {} },
    };
    for (const auto& c : cases)
    {
        // Line breaks are spelled out to keep the trace on one line.
        SCOPED_TRACE (juce::String (c.script).replace ("\n", "\\n").replace ("\r", "\\r").toStdString());
        const auto arg = ApplyLayoutScript::layoutScriptToVar (c.script);
        // A script read to its end has no error key at all, not an empty one.
        EXPECT_FALSE (arg.hasProperty ("error"));
        EXPECT_EQ (describePages (arg), juce::StringArray (c.pages.data(), (int) c.pages.size()));
    }
}

TEST (BwyLayoutScriptTest, TheArgumentKeepsItsKeysInOrder)
{
    // Compared as text because the order of the keys matters here; a comparison by property would
    // miss a change of order.
    EXPECT_EQ (juce::JSON::toString (ApplyLayoutScript::layoutScriptToVar ("4a1 - 6a2"), true),
               R"({"pageList": [{"index": 0, "firstBar": 1, "lastBar": 4, "systemCount": 1, "systemList": [{"firstBar": 1, "lastBar": 4}]}, )"
               R"({"index": 1, "firstBar": 5, "lastBar": 6, "systemCount": 2, "systemList": [{"firstBar": 5, "lastBar": 5}, {"firstBar": 6, "lastBar": 6}]}]})");
}

TEST (BwyLayoutScriptTest, AnUnreadableEntryEndsTheReadingWithItsError)
{
    struct Case
    {
        const char* script;
        const char* error;
        // Pages read before the bad entry stay in the list, so 12a3 - 20 reports page 2 and still
        // holds one page. Entries after it are not read.
        int pagesBefore;
    };
    const Case cases[] {
        { "12", "Could not recognize syntax of page 1: '12'. Remember to use [Last bar]a[SystemCount]", 0 },
        { "12a3a1", "Could not recognize syntax of page 1: '12a3a1'. Remember to use [Last bar]a[SystemCount]", 0 },
        { "12A3", "Could not recognize syntax of page 1: '12A3'. Remember to use [Last bar]a[SystemCount]", 0 },
        { "12a3 - 20", "Could not recognize syntax of page 2: '20'. Remember to use [Last bar]a[SystemCount]", 1 },
        { "12a3\n 20 \n30a2", "Could not recognize syntax of page 2: '20'. Remember to use [Last bar]a[SystemCount]", 1 },
        // A mistyped count of millions would make one entry per system.
        { "8a3 - 14a10001", "Could not recognize syntax of page 2: '14a10001'. Remember to use [Last bar]a[SystemCount]", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.script).replace ("\n", "\\n").toStdString());
        const auto arg = ApplyLayoutScript::layoutScriptToVar (c.script);
        // Stops here if the result is not an object, since its properties are read through this
        // pointer below.
        ASSERT_NE (arg.getDynamicObject(), nullptr);
        EXPECT_EQ (arg["error"].toString(), c.error);
        EXPECT_EQ (arg.getDynamicObject()->getProperties().getName (0).toString(), "error") << "the error comes first";
        EXPECT_EQ (arg["pageList"].getArray()->size(), c.pagesBefore);
    }
    // The largest accepted count gives exactly one entry per system, even across just 100 bars.
    EXPECT_EQ (ApplyLayoutScript::createSystemList (1, 100, ApplyLayoutScript::maxSystemCount).getArray()->size(),
               ApplyLayoutScript::maxSystemCount);
}

TEST (BwyLayoutScriptTest, SplitsThatNoLongerAdvanceStop)
{
    // Near 2^24 a step of a tenth of a bar is below the float's spacing.
    const auto systems = ApplyLayoutScript::createSystemList (16777216, 16777216 + 999, 10000);
    ASSERT_NE (systems.getArray(), nullptr);
    // One above the count leaves room for the extra entry that rounding can add, as with 10a3.
    EXPECT_LE (systems.getArray()->size(), 10001);
}

TEST (BwyLayoutScriptTest, PagesAreWrittenBackAsAScript)
{
    BwyState state { juce::ValueTree (BwyState::type) };
    EXPECT_EQ (Bellwyn::buildLayoutScriptFromState (state), "");

    // Refers to the same tree as the state, so pages added here are seen by
    // buildLayoutScriptFromState.
    auto pages = state.getPageList();
    pages.addPage (0, 1, 8, 3);
    // First bar 9 and six bars end at 9 + 6 - 1 = 14, which is the number the script shows.
    pages.addPage (1, 9, 6, 2);
    EXPECT_EQ (Bellwyn::buildLayoutScriptFromState (state), "8a3 - 14a2");
    // Written back, the script gives the same pages.
    EXPECT_EQ (describePages (ApplyLayoutScript::layoutScriptToVar ("8a3 - 14a2")),
               juce::StringArray ({ "1-8/3: 1-3 4-5 6-8", "9-14/2: 9-11 12-14" }));

    // With first bar and bar count both 0 the last bar becomes 0 + 0 - 1, hence the -1.
    pages.tree.appendChild (juce::ValueTree (BwyState::Page::type), nullptr);
    EXPECT_EQ (Bellwyn::buildLayoutScriptFromState (state), "8a3 - 14a2 - -1a0") << "missing numbers read 0";
}

TEST (BwyLayoutScriptTest, TheReportReplacesEveryPageAndSkipsWhatIsNotAPage)
{
    BwyState state { juce::ValueTree (BwyState::type) };
    // An odd page put in beforehand, to prove that loading replaces the list and does not append
    // to it.
    state.getPageList().addPage (7, 7, 7, 7);
    // The number, the text and the array are skipped without leaving gaps. The page lacking its
    // counts is kept with zeros, so its last bar is 9 + 0 - 1 = 8 and it is written as 8a0.
    BwyStateLoader::load (state, juce::JSON::parse (R"({"pageCount": 3, "pageList": [
        {"index": 0, "firstBar": 1, "barCount": 8, "systemCount": 3}, 5, "page", [1, 2],
        {"index": 1, "firstBar": 9}, {"index": 2, "firstBar": 15, "barCount": 1, "systemCount": 1, "extra": true}]})"));
    const auto pages = state.getPageList();
    ASSERT_EQ (pages.size(), 3);
    EXPECT_EQ (pages.getPage (1).tree.getType(), BwyState::Page::type);
    EXPECT_EQ (pages.getPage (1).getFirstBar(), 9);
    EXPECT_EQ (pages.getPage (1).getBarCount(), 0);
    EXPECT_EQ (pages.getPage (1).getSystemCount(), 0);
    EXPECT_EQ (Bellwyn::buildLayoutScriptFromState (state), "8a3 - 8a0 - 15a1");

    // A page list that is not an array empties the state, whatever pageCount says.
    BwyStateLoader::load (state, juce::JSON::parse (R"({"pageCount": 1, "pageList": "none"})"));
    EXPECT_EQ (state.getPageList().size(), 0);

    // Numbers beyond the int range read as its nearest end, never as a plain cast's overflow.
    BwyStateLoader::load (state, juce::JSON::parse (R"({"pageCount": 1, "pageList": [
        {"index": 1e300, "firstBar": -1e300, "barCount": 4.0e9, "systemCount": "12 systems"}]})"));
    ASSERT_EQ (state.getPageList().size(), 1);
    EXPECT_EQ (state.getPageList().getPage (0).getFirstBar(), std::numeric_limits<int>::min());
    EXPECT_EQ (state.getPageList().getPage (0).getBarCount(), std::numeric_limits<int>::max());
    // A text value is read by its leading digits.
    EXPECT_EQ (state.getPageList().getPage (0).getSystemCount(), 12);
}
} // namespace bwy_layout_script_test
} // namespace
} // namespace bwy
