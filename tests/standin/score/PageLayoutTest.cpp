#include "standin/host/StandinHost.h"
#include "standin/score/PageLayout.h"
#include "standin/score/ScoreDescriptionLoader.h"

#include <gtest/gtest.h>

namespace
{
namespace page_layout_test
{
namespace
{
using standin::PageLayout;

// A score of that many bars, with the given break types ({bar, type}).
standin::ScoreModel scoreWith (int bars, std::initializer_list<std::pair<int, int>> breaks)
{
    standin::ScoreModel model;
    model.bars.resize ((size_t) bars);
    // Break lists count bars from 1 but the vector counts from 0, so { 3, 2 } puts type 2 on
    // bars[2]. The bar must lie within the score.
    for (const auto& [bar, type] : breaks)
        model.bars[(size_t) bar - 1].breakType = type;
    return model;
}

// Pages as "1-3 4-5 | 6-8".
juce::String describe (const std::vector<standin::LaidOutPage>& pages)
{
    juce::StringArray texts;
    for (const auto& page : pages)
    {
        juce::StringArray systems;
        for (const auto& s : page.systems)
            systems.add (juce::String (s.firstBar) + "-" + juce::String (s.lastBar));
        texts.add (systems.joinIntoString (" "));
    }
    return texts.joinIntoString (" | ");
}

TEST (PageLayoutTest, BreaksEndSystemsAndPagesAndFixedCountsFillTheRest)
{
    struct Case
    {
        const char* what;
        standin::ScoreModel model;
        const char* pages;
    };
    // Without breaks a system takes four bars and a page three systems. Type 2 ends the system,
    // type 4 the page as well, and the counts start afresh after them: a page break on bar 2 gives
    // 1-2 | 3-6. Types 1 and 5 on bars 4 and 5 carry the first system on to bar 6. A page break on
    // the last bar must not add an empty page.
    const Case cases[] {
        { "no breaks", scoreWith (14, {}), "1-4 5-8 9-12 | 13-14" },
        { "the wind trio's breaks", scoreWith (14, { { 3, 2 }, { 5, 2 }, { 8, 4 }, { 11, 2 } }), "1-3 4-5 6-8 | 9-11 12-14" },
        { "a page break early", scoreWith (14, { { 2, 4 } }), "1-2 | 3-6 7-10 11-14" },
        { "middle-of-system and not-end-of-system keep a system going", scoreWith (9, { { 4, 1 }, { 5, 5 } }), "1-6 7-9" },
        { "the other break types change nothing", scoreWith (6, { { 1, 8 }, { 2, 3 }, { 3, 6 } }), "1-4 5-6" },
        { "one-bar systems", scoreWith (5, { { 1, 2 }, { 2, 2 }, { 3, 2 }, { 4, 2 } }), "1-1 2-2 3-3 | 4-4 5-5" },
        { "a page break on the last bar", scoreWith (4, { { 4, 4 } }), "1-4" },
        { "one bar", scoreWith (1, {}), "1-1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (describe (PageLayout::compute (c.model)), c.pages) << c.what;
}

TEST (PageLayoutTest, BarsAreFoundOnTheirPageAndSystem)
{
    const auto pages = PageLayout::compute (scoreWith (14, { { 3, 2 }, { 5, 2 }, { 8, 4 }, { 11, 2 } }));
    struct Case { int bar, page, system; };
    // System numbers run on across pages: bar 9 opens page 1 but is in system 3, not 0. Bars
    // outside the score, here 0 and 15, give -1 for both.
    for (const auto& c : { Case { 1, 0, 0 }, Case { 3, 0, 0 }, Case { 4, 0, 1 }, Case { 8, 0, 2 }, Case { 9, 1, 3 },
                           Case { 14, 1, 4 }, Case { 15, -1, -1 }, Case { 0, -1, -1 } })
    {
        const auto place = PageLayout::locate (pages, c.bar);
        EXPECT_EQ (place.page, c.page) << "bar " << c.bar;
        EXPECT_EQ (place.system, c.system) << "bar " << c.bar;
    }
}

TEST (PageLayoutTest, ScriptsReadAndWriteBreaksOnTheBarsOfEveryStaff)
{
    const auto kitRoot = juce::File::createTempFile ("kit");
    standin::StandinHost host (standin::StandinHost::Options { kitRoot.getChildFile ("Plugins/Noxara") });
    standin::ScoreModel model;
    juce::String error;
    ASSERT_TRUE (standin::ScoreDescriptionLoader::loadText (R"({"bars": [{}, {}, {"breakType": 4}, {}, {}], "staves": [{}]})", "d", model, error)) << error;
    auto score = host.getDesk().open (std::move (model));

    const auto run = [&] (const juce::String& body) {
        // The body ends up inside a double-quoted method text, which is why the scripts below put
        // their own texts in single quotes. Each run loads T again with a new Go.
        const auto problems = host.getScriptHost().loadPlugin ("T", "{\n\tGo \"() {\n" + body + "\n}\"\n}\n");
        EXPECT_TRUE (problems.isEmpty()) << problems[0].toString();
        return host.call ("T", "Go");
    };
    auto outcome = run ("s = Sibelius.ActiveScore;\nb = s.SystemStaff.NthBar(4);\n"
                        "return s.PageCount & ' ' & b.BreakType & ' ' & b.OnNthPage & ' ' & b.OnNthSystem;");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    // The break on bar 3 gives 1-3 | 4-5. Pages and systems count from 0 here, so bar 4 reads 1
    // for both.
    EXPECT_EQ (outcome.result.toString(), "2 7 1 1"); // never given one: the default

    // Written on a staff's bar, read on the system staff's: the break belongs to the bar.
    outcome = run ("s = Sibelius.ActiveScore;\nb = s.NthStaff(1).NthBar(1);\nb.BreakType = 2;\n"
                   "return s.SystemStaff.NthBar(1).BreakType & ' ' & s.NthStaff(1).NthBar(2).OnNthSystem & ' ' & s.PageCount;");
    ASSERT_TRUE (outcome.succeeded()) << outcome.error.toString();
    // The systems are now 1-1 2-3 | 4-5, which moves bar 2 to system 1 and leaves two pages.
    EXPECT_EQ (outcome.result.toString(), "2 1 2");
    EXPECT_EQ (score->getModel().bars[0].breakType, 2);

    outcome = run ("Sibelius.ActiveScore.NthStaff(1).NthBar(1).BreakType = 'end';");
    EXPECT_FALSE (outcome.succeeded());

    for (const auto* bars : { R"([{"breakType": "4"}])", R"([{"breakType": 0}])", R"([{}, {"breakType": 9}])" })
    {
        EXPECT_FALSE (standin::ScoreDescriptionLoader::loadText (juce::String (R"({"bars": )") + bars + R"(, "staves": [{}]})", "d", model, error));
        EXPECT_TRUE (error.contains ("].breakType")) << error;
    }
    kitRoot.deleteRecursively();
}
} // namespace
} // namespace page_layout_test
} // namespace
