// Automation curves as the main tool's script writes them into the stand-in's score: node and
// inner texts of controllers and pitch bend, cleaning, and erasing.
#include "support/NoxaraStandin.h"

#include <gtest/gtest.h>

namespace
{
namespace curves_script_test
{
using quill::test::NoxaraStandin;
using standin::ScoreModel;

// Five bars (the fourth in 3/4); staff 1 plays with the default sound, staff 2 with
// NotePerformer. `staff1Bars` and `staff2Bars` give the staves' bars.
juce::String description (const juce::String& staff1Bars = "[]", const juce::String& staff2Bars = "[]")
{
    // The raw string is cut open where each staff's bars go in, so both arguments must be JSON
    // arrays; "[]" leaves a staff without texts. A 4/4 bar has 1024 ticks and bar 4 only 768,
    // which decides where a ramp across a bar line puts its inner texts.
    return R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {"meter": "3/4"}, {"meter": "4/4"}],
        "staves": [{"fullName": "Violin", "bars": )" + staff1Bars + R"(},
                   {"fullName": "Cello", "soundSet": "NotePerformer", "bars": )" + staff2Bars + R"(}],
        "selection": {"passage": {"firstBar": 1, "lastBar": 5, "topStaff": 1, "bottomStaff": 2}}})";
}

// One open score with the script's working score set; each table row takes a fresh one.
struct CurvesScore
{
    NoxaraStandin standin;
    // Null until open() has run, so a test calls open() before it reads texts.
    standin::SimulatedScore* score = nullptr;

    void open (const juce::String& text = description()) { score = &standin.openWorking (text); }

    void call (const char* method, const juce::String& data)
    {
        // The script answers false whether it wrote something or not, so the answer cannot tell
        // what happened to the score; the tests read the texts for that.
        EXPECT_EQ (standin.call (method, NoxaraStandin::data (data)), juce::var (false)) << method << " " << data;
    }

    // Entries read "position text", such as "498 ~.C7,99", without the font and size codes of the
    // raw text. allTexts() puts the bar in front, as in "2:0 ~C7,0".
    juce::StringArray texts (int bar, int staff = 1) { return NoxaraStandin::texts (*score, staff, bar); }

    juce::StringArray allTexts (int staff = 1) { return NoxaraStandin::allTexts (*score, staff); }
};

struct NoxaraCurvesScriptTest : ::testing::Test, CurvesScore
{
};

TEST_F (NoxaraCurvesScriptTest, NodesAndRampsBecomeTexts)
{
    struct Case
    {
        const char* what;
        // Fields split by ";": controller number or B, staff, left wing, first node, last node,
        // right wing, then the nodes. Wings and end nodes are bar,position,value,type, with type 1
        // for a ramp leading to the node and 0 for a jump; an empty wing means no neighbour. The
        // node list groups by bar: "1:0,0,0#3:0,3,1" is one node in bar 1 and one in bar 3, and
        // "|" parts nodes of the same bar.
        const char* data;
        // "~C" is a jump node, "~-C" a ramp node and "~.C" an inner text. Inner texts fall where
        // the ramp reaches a whole value, rounded to a tick: 0 to 3 over 2048 ticks reaches 1 at
        // 682.67, so 1:683, and 2 at 1365.33, so 2:341. A steeper ramp gets one text a tick, as
        // 25, 50, 75 show.
        std::vector<const char*> texts;
        int staff = 1;
    };
    // The NotePerformer rows take bend values up to 1023 and expect 7168 + 2 * value, written as
    // low seven bits, then high seven bits. Value 1023 gives 9214 = 71 * 128 + 126, so "~B126,71";
    // 512 gives 8192, so "~B0,64". The default sound instead writes the value itself behind a
    // fixed 0.
    const Case cases[] = {
        { "0 to 100 over 4 ticks", "7;1;;2,0,0,0;2,4,100,1;;2:0,0,0|4,100,1",
          { "2:0 ~C7,0", "2:1 ~.C7,25", "2:2 ~.C7,50", "2:3 ~.C7,75", "2:4 ~-C7,100" } },
        { "falling from 100 to 96 over 4 ticks", "7;1;;2,0,100,0;2,4,96,1;;2:0,100,0|4,96,1",
          { "2:0 ~C7,100", "2:1 ~.C7,99", "2:2 ~.C7,98", "2:3 ~.C7,97", "2:4 ~-C7,96" } },
        { "0 to 3 over two bars", "7;1;;1,0,0,0;3,0,3,1;;1:0,0,0#3:0,3,1",
          { "1:0 ~C7,0", "1:683 ~.C7,1", "2:341 ~.C7,2", "3:0 ~-C7,3" } },
        { "a ramp through a 3/4 bar", "7;1;;4,0,0,0;5,512,4,1;;4:0,0,0#5:512,4,1",
          { "4:0 ~C7,0", "4:320 ~.C7,1", "4:640 ~.C7,2", "5:192 ~.C7,3", "5:512 ~-C7,4" } },
        { "a jump has no inner texts", "11;1;;2,0,0,0;2,512,100,0;;2:0,0,0|512,100,0", { "2:0 ~C11,0", "2:512 ~C11,100" } },
        { "a ramp with no change has no inner texts", "11;1;;2,0,50,0;2,512,50,1;;2:0,50,0|512,50,1", { "2:0 ~C11,50", "2:512 ~-C11,50" } },
        { "pitch bend", "B;1;;1,0,64,0;1,8,66,1;;1:0,64,0|8,66,1", { "1:0 ~B0,64", "1:4 ~.B0,65", "1:8 ~-B0,66" } },
        { "NotePerformer bend", "B;2;;1,0,512,0;1,512,1023,0;;1:0,512,0|512,1023,0|768,0,0",
          { "1:0 ~B0,64", "1:512 ~B126,71", "1:768 ~B0,56" }, 2 },
        { "NotePerformer ramp", "B;2;;1,0,510,0;1,4,514,1;;1:0,510,0|4,514,1",
          { "1:0 ~B124,63", "1:1 ~.B126,63", "1:2 ~.B0,64", "1:3 ~.B2,64", "1:4 ~-B4,64" }, 2 },
        { "the range ends after the staff: nothing", "7;1;", {} },
        { "a node in a bar that does not exist is left out", "7;1;;5,0,0,0;6,0,9,1;;5:0,0,0#6:0,9,1", { "5:0 ~C7,0" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CurvesScore fresh;
        fresh.open();
        fresh.call ("editCurve", c.data);
        EXPECT_EQ (fresh.allTexts (c.staff), juce::StringArray (c.texts.data(), (int) c.texts.size()));
        // 3 - staff is the other of the two staves, which must stay empty.
        EXPECT_TRUE (fresh.allTexts (3 - c.staff).isEmpty());
        // Redraw goes off and on twice in each row, even where no text is written, and the last
        // write must be true so that the score is left drawing.
        EXPECT_EQ (fresh.score->redrawWrites, juce::Array<bool> ({ false, true, false, true }));
    }
}

TEST_F (NoxaraCurvesScriptTest, LongRampsAndTheLookOfTheTexts)
{
    open();
    // 0 to 127 over one bar: 126 inner points with the values 1 to 126.
    call ("editCurve", "7;1;;1,0,0,0;2,0,127,1;;1:0,0,0#2:0,127,1");
    const auto bar1 = texts (1);
    // The node at 1:0 and 126 inner texts; the end node lies in bar 2. Index i therefore also is
    // the value of the inner text there.
    ASSERT_EQ (bar1.size(), 127);
    for (int i = 1; i < 127; ++i)
        EXPECT_TRUE (bar1[i].endsWith (" ~.C7," + juce::String (i))) << bar1[i];

    // A ramp node at 100, 36 up from 64: its last inner point is 99.
    call ("editCurve", "7;1;;3,0,64,0;3,512,100,1;;3:0,64,0|512,100,1");
    const auto bar3 = texts (3);
    // Two nodes and the values 65 to 99. The last one lies 35/36 of the way through 512 ticks, at
    // 497.8, hence 498.
    EXPECT_EQ (bar3.size(), 2 + 35);
    EXPECT_EQ (bar3[bar3.size() - 2], "498 ~.C7,99");
    // The raw objects are needed here because texts() drops the style codes. They lie in order of
    // position, so the end node is last and the final inner text just before it.
    const auto& objects = score->getModel().findBar (1, 3)->objects;
    const auto& node = *objects.back();
    const auto& inner = *objects[objects.size() - 2];
    EXPECT_EQ (node.text, "\\fArial\\\\s10\\~-C7,\\s14\\100");
    EXPECT_EQ (node.styleId, "text.staff.technique");
    EXPECT_EQ (inner.text, "\\fArial\\\\s6\\~.C7,\\s8\\99");
    EXPECT_EQ (inner.styleId, "text.staff.plain");
    for (const auto* t : { &node, &inner })
    {
        EXPECT_EQ (t->dy, 160.0);
        EXPECT_EQ (t->magneticLayout, "SuppressDodge");
        EXPECT_FALSE (t->hidden);
    }
}

TEST_F (NoxaraCurvesScriptTest, CleaningTouchesOnlyTheCurveOfItsStaff)
{
    const juce::String bars = R"([{"bar": 2, "texts": [{"pos": 0, "text": "~C1,5"}, {"pos": 0, "text": "~C10,7"},
        {"pos": 256, "text": "~.C1,6"}, {"pos": 256, "text": "~-C10,8"}, {"pos": 300, "text": "~N60,100"},
        {"pos": 512, "text": "~-C1,50"}, {"pos": 700, "text": "~C1,70"}]}])";
    open (description (bars, bars));
    call ("editCurve", "1;1;;2,0,20,0;2,512,40,0;;2:0,20,0|512,40,0");
    // "~C10" must not be taken for controller 1 although it begins with the same characters, and
    // "~C1,70" at 700 lies behind the edited range. A new text goes after those already at its
    // position, so "~C1,20" follows "~C10,7".
    EXPECT_EQ (texts (2), juce::StringArray ({ "0 ~C10,7", "0 ~C1,20", "256 ~-C10,8", "300 ~N60,100", "512 ~C1,40", "700 ~C1,70" }));
    EXPECT_EQ (texts (2, 2).size(), 7);

    // NotePerformer bend texts of staff 2 go; its controller texts stay.
    CurvesScore bend;
    bend.open (description ("[]", R"([{"bar": 1, "texts": [{"pos": 0, "text": "~B0,64"}, {"pos": 10, "text": "~.B2,64"},
        {"pos": 20, "text": "~-B4,64"}, {"pos": 20, "text": "~C1,4"}, {"pos": 30, "text": "~B"}]}])"));
    bend.call ("editCurve", "B;2;;1,0,512,0;1,30,512,0;;1:0,512,0|30,512,0");
    // "~B" without numbers is no bend text and survives. The bend texts at 0, 10 and 20 are
    // replaced by the two nodes, both 512 and so "~B0,64".
    EXPECT_EQ (bend.texts (1, 2), juce::StringArray ({ "0 ~B0,64", "20 ~C1,4", "30 ~B", "30 ~B0,64" }));
}

TEST_F (NoxaraCurvesScriptTest, WingsAreJoinedToTheEditedNodes)
{
    // Left wing 1:512 at 0 (jump); an old ramp to 2:512 left an inner text at 2:0.
    open (description (R"([{"bar": 1, "texts": [{"pos": 512, "text": "~C7,0"}]},
        {"bar": 2, "texts": [{"pos": 0, "text": "~.C7,50"}, {"pos": 512, "text": "~-C7,100"}, {"pos": 600, "text": "~.C7,80"}]},
        {"bar": 3, "texts": [{"pos": 0, "text": "~-C7,40"}]}])"));
    // Only 2:512 is edited; the wings 1:512 and 3:0 say what to join it to. Old inner texts
    // between the wings have to go, or they would still play the former ramps.
    call ("editCurve", "7;1;1,512,0,0;2,512,60,1;2,512,60,1;3,0,40,1;2:512,60,1");
    const auto bar2 = texts (2);
    EXPECT_FALSE (bar2.contains ("0 ~.C7,50"));
    EXPECT_FALSE (bar2.contains ("600 ~.C7,80"));
    // From 0 at 1:512 to 60 at 2:512 are 1024 ticks, so the bar line is halfway and carries 30.
    EXPECT_TRUE (bar2.contains ("0 ~.C7,30"));
    EXPECT_TRUE (bar2.contains ("512 ~-C7,60"));
    // 60 to 40 towards the right wing, a ramp: 19 inner points between them.
    int falling = 0;
    for (const auto& t : bar2)
        if (t.getIntValue() > 512)
            ++falling;
    EXPECT_EQ (falling, 19);
    EXPECT_EQ (texts (3), juce::StringArray ({ "0 ~-C7,40" }));
    // The wing node itself and the values 1 to 29; 30 already falls on 2:0.
    EXPECT_EQ (texts (1).size(), 1 + 29);
}

TEST_F (NoxaraCurvesScriptTest, ErasingJoinsTheNodesThatStay)
{
    // Nodes 0 at 1:0, 100 at 1:512 (ramp) and 20 at 2:0 (ramp), then one interval erased.
    struct Case
    {
        const char* what;
        // After controller and staff come the two ends of the interval as bar,position,value, each
        // followed by a flag: 1 keeps the node at that end, 0 removes it with the interval.
        const char* data;
        // Counts the node at 1:0 as well: 1 + 19 joining texts, 1 + 99 inner texts of the first
        // ramp, or those 100 and the node at 512.
        int bar1Count;
        const char* bar1Last;
        std::vector<const char*> bar2;
    };
    const Case cases[] = {
        { "the middle node goes, its neighbours are joined by a ramp", "7;1;1,0,0:1:2,0,20:1", 20, "973 ~.C7,19", { "0 ~-C7,20" } },
        { "a closed start goes with its node, nothing is drawn", "7;1;1,512,100:0:2,0,20:1", 100, "507 ~.C7,99", { "0 ~-C7,20" } },
        { "a closed end goes with its node", "7;1;1,512,100:1:2,0,20:0", 101, "512 ~-C7,100", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CurvesScore fresh;
        fresh.open();
        fresh.call ("editCurve", "7;1;;1,0,0,0;2,0,20,1;;1:0,0,0|512,100,1#2:0,20,1");
        fresh.call ("eraseCurve", c.data);
        const auto bar1 = fresh.texts (1);
        ASSERT_EQ (bar1.size(), c.bar1Count);
        EXPECT_EQ (bar1[0], "0 ~C7,0");
        EXPECT_EQ (bar1[bar1.size() - 1], c.bar1Last);
        EXPECT_EQ (fresh.texts (2), juce::StringArray (c.bar2.data(), (int) c.bar2.size()));
    }

    // The joining ramp steps 1 to 19.
    CurvesScore joined;
    joined.open();
    joined.call ("editCurve", "7;1;;1,0,0,0;2,0,20,1;;1:0,0,0|512,100,1#2:0,20,1");
    joined.call ("eraseCurve", "7;1;1,0,0:1:2,0,20:1");
    const auto bar1 = joined.texts (1);
    ASSERT_EQ (bar1.size(), 20);
    for (int i = 1; i < 20; ++i)
        EXPECT_TRUE (bar1[i].endsWith (" ~.C7," + juce::String (i))) << bar1[i];
}

TEST_F (NoxaraCurvesScriptTest, WithoutAWorkingScoreNothingIsWritten)
{
    open();
    // From here on `score` is not read; call() checks that both methods still answer false.
    standin.host->getDesk().close (*score);
    call ("editCurve", "7;1;;2,0,0,0;2,4,100,1;;2:0,0,0|4,100,1");
    call ("eraseCurve", "7;1;1,0,0:1:2,0,20:1");
}
} // namespace curves_script_test
} // namespace
