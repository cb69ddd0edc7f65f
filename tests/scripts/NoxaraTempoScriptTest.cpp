// The drawn tempo curve, the host's tempo marks and the hit points, as the main tool's script
// changes them in the stand-in's score.
#include "support/NoxaraStandin.h"

#include <gtest/gtest.h>

namespace
{
namespace tempo_script_test
{
using quill::test::NoxaraStandin;
using standin::ScoreModel;

// Ten 4/4 bars at 120: "Allegro" (q=120) at 1:0, a rit. line over 6:0 to 7:512 towards 80, and
// three hit points.
const char* const tenBars = R"({"tempo": 120, "bars": [{"meter": "4/4"}, {}, {}, {}, {}, {}, {}, {}, {}, {}],
    "systemStaff": {"texts": [{"bar": 1, "pos": 0, "text": "Allegro", "bpm": 120}],
                    "lines": [{"bar": 6, "pos": 0, "duration": 1536, "name": "rit.", "toBpm": 80}]},
    "staves": [{"fullName": "Flute"}],
    "hitPoints": [{"time": 500, "label": "Intro"}, {"time": 3000, "label": "Verse"}, {"time": 6000, "label": "Door's slam"}],
    "selection": {"passage": {"firstBar": 1, "lastBar": 10, "topStaff": 1, "bottomStaff": 1}}})";

juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String (text));
}

// One open score with the script's working score set; each table row takes a fresh one.
struct TempoScore
{
    NoxaraStandin standin;
    standin::SimulatedScore* score = nullptr;

    // Opening and fetching the score may write redraw flags of their own. Clearing them lets a
    // test count from index 0 for its first command.
    TempoScore() : score (&standin.openWorking (tenBars)) { score->redrawWrites.clear(); }

    // The curve's texts of the system staff as "bar:pos text", marks left out.
    juce::StringArray curveTexts()
    {
        juce::StringArray all;
        // What follows the first space is the text itself, and a leading tilde tells curve texts
        // from marks: "2:8 ~.q=105" is kept, while one whose text is "Allegro" is not.
        for (const auto& t : NoxaraStandin::allTexts (*score, 0))
            if (t.fromFirstOccurrenceOf (" ", false, false).startsWith ("~"))
                all.add (t);
        return all;
    }

    std::shared_ptr<ScoreModel::BarObject> systemObject (int bar, int index)
    {
        // Staff 0 is the system staff. Bars count from 1 and the index from 0, in the order in
        // which the bar holds its objects. The result is used unchecked, so both bar and index
        // have to exist.
        return score->getModel().findBar (0, bar)->objects[(size_t) index];
    }

    juce::StringArray hitPoints()
    {
        juce::StringArray all;
        for (const auto& p : score->getModel().hitPoints)
            all.add (juce::String (p.timeMillis) + " " + p.label);
        return all;
    }

    // The reply's hit-point list in the same form, a label's quote read back as the loader does.
    static juce::StringArray listed (const juce::var& reply)
    {
        juce::StringArray all;
        if (const auto* list = reply["hitPointList"].getArray())
            for (const auto& p : *list)
                all.add (p["time"].toString() + " " + p["label"].toString().replace ("\\'", "'"));
        return all;
    }

    // Every method switches redraw off while it works and back on before it answers.
    void expectRedrawnSince (int writesBefore)
    {
        // With the last write known to be true, the loop checks strict alternation from
        // writesBefore on: even offsets are false and odd ones true. Several off-and-on pairs are
        // allowed, but no nested ones.
        ASSERT_GT (score->redrawWrites.size(), writesBefore);
        EXPECT_TRUE (score->redrawWrites.getLast());
        for (int i = writesBefore; i < score->redrawWrites.size(); ++i)
            EXPECT_EQ (score->redrawWrites[i], (i - writesBefore) % 2 == 0 ? false : true);
    }
};

struct NoxaraTempoScriptTest : ::testing::Test, TempoScore
{
};

TEST_F (NoxaraTempoScriptTest, EditedNodesAndRampsBecomeTempoTexts)
{
    struct Case
    {
        const char* what;
        const char* edit;
        std::vector<const char*> texts; // all when the list is short; else the first and last two
        int count;
    };
    // Eight bars are 8192 ticks, so 20 steps of one bpm lie 409.6 apart: 410, 819 and so on, 19
    // inner texts and the node. From 100 to 140 in 64 ticks, steps of one bpm would be 1.6 ticks
    // apart; at 8 ticks each step is 5 bpm, giving 7 inner texts and the node. Inner texts start
    // with "~.", ramp nodes with "~/" and jump nodes with "~|". A ramp into anchorAfter writes its
    // inner texts but none for the anchor itself.
    const Case cases[] = {
        { "100 to 120 over eight bars",
          R"({"coreFrom": {"barId": 9, "pos": 0}, "coreTo": {"barId": 9, "pos": 0}, "anchorBefore": {"barId": 1, "pos": 0, "val": 100},
              "anchorAfter": null, "bars": [{"barId": 9, "nodes": [{"pos": 0, "val": 120, "reachShape": "R"}]}]})",
          { "1:410 ~.q=101", "1:819 ~.q=102", "8:614 ~.q=119", "9:0 ~/q=120" }, 20 },
        { "100 to 140 over 64 ticks steps every 8 ticks",
          R"({"coreFrom": {"barId": 2, "pos": 64}, "coreTo": {"barId": 2, "pos": 64}, "anchorBefore": {"barId": 2, "pos": 0, "val": 100},
              "bars": [{"barId": 2, "nodes": [{"pos": 64, "val": 140, "reachShape": "R"}]}]})",
          { "2:8 ~.q=105", "2:16 ~.q=110", "2:24 ~.q=115", "2:32 ~.q=120", "2:40 ~.q=125", "2:48 ~.q=130", "2:56 ~.q=135", "2:64 ~/q=140" }, 8 },
        { "a jump node writes only its own text",
          R"({"coreFrom": {"barId": 3, "pos": 0}, "coreTo": {"barId": 3, "pos": 0}, "anchorBefore": {"barId": 2, "pos": 0, "val": 100},
              "bars": [{"barId": 3, "nodes": [{"pos": 0, "val": 90, "reachShape": "J"}]}]})",
          { "3:0 ~|q=90" }, 1 },
        { "a ramp into the anchor after the nodes",
          R"({"coreFrom": {"barId": 2, "pos": 0}, "coreTo": {"barId": 2, "pos": 0}, "anchorBefore": null,
              "anchorAfter": {"barId": 2, "pos": 64, "val": 140, "reachShape": "R"},
              "bars": [{"barId": 2, "nodes": [{"pos": 0, "val": 100, "reachShape": "J"}]}]})",
          { "2:0 ~|q=100", "2:8 ~.q=105", "2:48 ~.q=130", "2:56 ~.q=135" }, 8 },
        { "two nodes of one request are joined",
          R"({"coreFrom": {"barId": 4, "pos": 0}, "coreTo": {"barId": 4, "pos": 16}, "bars": [{"barId": 4, "nodes": [
              {"pos": 0, "val": 60, "reachShape": "J"}, {"pos": 16, "val": 62, "reachShape": "R"}]}]})",
          { "4:0 ~|q=60", "4:8 ~.q=61", "4:16 ~/q=62" }, 3 },
        { "no edit, nothing drawn", "null", {}, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TempoScore fresh;
        auto arg = json (R"({"playLinePoser": {"barId": 5, "pos": 256}, "markMutings": null})");
        // The edit is parsed on its own and set as a member, so the row "null" leaves the request
        // without an edit while the play line is still moved.
        arg.getDynamicObject()->setProperty ("edit", json (c.edit));
        const auto reply = fresh.standin.call ("editTempoCurve", arg);
        EXPECT_EQ (listed (reply), fresh.hitPoints());
        const auto texts = fresh.curveTexts();
        EXPECT_EQ (texts.size(), c.count);
        juce::StringArray expected (c.texts.data(), (int) c.texts.size());
        auto shown = texts;
        // Only the long row names fewer texts than it expects; it is cut to its first and last
        // two, and the count above covers the rest. A shorter list than expected is left whole and
        // fails the comparison.
        if (texts.size() > expected.size())
        {
            shown.clear();
            for (const auto i : { 0, 1, texts.size() - 2, texts.size() - 1 })
                shown.add (texts[i]);
        }
        EXPECT_EQ (shown, expected);
        fresh.expectRedrawnSince (0);
        EXPECT_EQ (std::make_pair (fresh.score->getModel().playLineBar, fresh.score->getModel().playLinePosition), std::make_pair (5, 256));
    }
}

TEST_F (NoxaraTempoScriptTest, TheLookOfTempoTextsAndTheTempoTheyMake)
{
    auto arg = json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "markMutings": null, "edit": {
        "coreFrom": {"barId": 3, "pos": 0}, "coreTo": {"barId": 3, "pos": 0}, "anchorBefore": {"barId": 2, "pos": 0, "val": 120},
        "bars": [{"barId": 3, "nodes": [{"pos": 0, "val": 60, "reachShape": "R"}]}]}})");
    standin.call ("editTempoCurve", arg);
    // From 120 to 60 over the 1024 ticks of bar 2 the steps are about 17.07 ticks apart. The first
    // inner text, 119, is therefore the first object of bar 2, and the node is the first of bar 3.
    const auto inner = systemObject (2, 0);
    const auto node = systemObject (3, 0);
    EXPECT_EQ (node->text, "\\s12\\~/q=60");
    EXPECT_TRUE (node->hidden);
    EXPECT_EQ (node->dy, 180.0);
    EXPECT_EQ (inner->text, "\\s8\\~.q=119");
    EXPECT_FALSE (inner->hidden);
    EXPECT_EQ (inner->dy, 192.0);
    for (const auto& t : { node, inner })
    {
        EXPECT_EQ (t->styleId, "text.system.tempo");
        EXPECT_EQ (t->magneticLayout, "SuppressDodge");
    }

    // The host's tempo follows the drawn curve at once: 60 from bar 3 on.
    const auto& model = score->getModel();
    EXPECT_EQ (model.getTempoAt (model.toGlobalTicks (3, 0)), 60.0);
    // Step 58 falls at 58 * 17.07, about 990, and sets 120 - 58 = 62. The next one comes at about
    // 1007, so 62 still holds at 1000.
    EXPECT_EQ (model.getTempoAt (model.toGlobalTicks (2, 1000)), 62.0); // the inner step at 2:990
    EXPECT_EQ (model.getTempoAt (model.toGlobalTicks (1, 1000)), 120.0);
}

TEST_F (NoxaraTempoScriptTest, ErasingCleansAndJoinsTheNodesThatStay)
{
    auto arg = json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "edit": {"bars": [{"barId": 2, "nodes": [
        {"pos": 0, "val": 100, "reachShape": "J"}, {"pos": 32, "val": 120, "reachShape": "R"}, {"pos": 64, "val": 140, "reachShape": "R"}]}]}})");
    standin.call ("editTempoCurve", arg);
    // Three nodes, and three inner texts in each of the two ramps: 20 bpm over 32 ticks gives
    // steps at 8, 16 and 24 ticks, 5 bpm apart.
    ASSERT_EQ (curveTexts().size(), 3 + 3 + 3);

    struct Case
    {
        const char* what;
        const char* fromTo;
        std::vector<const char*> texts;
    };
    // Exclusive ends keep their own nodes and lose what lies between, and a ramp is drawn anew
    // only when the end is reached with R: 100 to 140 over 64 ticks gives seven inner texts. With
    // inclusive ends the nodes at 32 and 64 go too, while the texts at 8, 16 and 24 lie before the
    // range and stay. With J the gap stays empty, though the text kept at 2:64 still shows its
    // ramp sign.
    const Case cases[] = {
        { "the middle node goes; a ramp joins its neighbours",
          R"("from": {"barId": 2, "pos": 0, "val": 100, "boundary": "exclusive"}, "to": {"barId": 2, "pos": 64, "val": 140, "boundary": "exclusive", "reachShape": "R"})",
          { "2:0 ~|q=100", "2:64 ~/q=140", "2:8 ~.q=105", "2:16 ~.q=110", "2:24 ~.q=115", "2:32 ~.q=120", "2:40 ~.q=125", "2:48 ~.q=130", "2:56 ~.q=135" } },
        { "inclusive ends go with their nodes, nothing is drawn",
          R"("from": {"barId": 2, "pos": 32, "val": 120, "boundary": "inclusive"}, "to": {"barId": 2, "pos": 64, "val": 140, "boundary": "inclusive", "reachShape": "R"})",
          { "2:0 ~|q=100", "2:8 ~.q=105", "2:16 ~.q=110", "2:24 ~.q=115" } },
        { "a jump at the end is not joined",
          R"("from": {"barId": 2, "pos": 0, "val": 100, "boundary": "exclusive"}, "to": {"barId": 2, "pos": 64, "val": 140, "boundary": "exclusive", "reachShape": "J"})",
          { "2:0 ~|q=100", "2:64 ~/q=140" } },
        { "without an end nothing changes", R"("from": null, "to": {"barId": 2, "pos": 64, "val": 140, "boundary": "inclusive"})",
          { "2:0 ~|q=100", "2:8 ~.q=105", "2:16 ~.q=110", "2:24 ~.q=115", "2:32 ~/q=120", "2:40 ~.q=125", "2:48 ~.q=130", "2:56 ~.q=135", "2:64 ~/q=140" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TempoScore fresh;
        fresh.standin.call ("editTempoCurve", arg);
        // The row holds just the members from and to, so the braces and the play line are added
        // here. The temporary string lives until the whole call has ended, long enough for json to
        // read its characters.
        const auto reply = fresh.standin.call ("eraseTempoCurve", json ((juce::String (R"({"playLinePoser": {"barId": 4, "pos": 0}, )") + c.fromTo + "}").toRawUTF8()));
        EXPECT_EQ (listed (reply).size(), 3);
        auto got = fresh.curveTexts();
        juce::StringArray expected (c.texts.data(), (int) c.texts.size());
        // Texts drawn by the erasing need not stand in order of position among those that stayed,
        // so both lists are sorted and only their contents are compared.
        got.sort (false);
        expected.sort (false);
        EXPECT_EQ (got, expected);
        // The play line moves to bar 4 in the last row too, where nothing is erased.
        EXPECT_EQ (fresh.score->getModel().playLineBar, 4);
    }
}

TEST_F (NoxaraTempoScriptTest, MarksAreMutedRestoredAndClearedOfTheCurveTheyCover)
{
    // The shared pointer returned here is gone after this line; the reference stays usable because
    // the model still holds the mark. It therefore shows the effect of the commands that follow.
    auto& allegro = *systemObject (1, 0);
    // The mode goes to the mark at 1:0. The rit. line at 6:0 gets "mute" every time, and 3:0 has
    // no mark, so that entry must do no harm to the others.
    auto mute = [this] (const char* mode) {
        auto arg = json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "edit": null, "markMutings": [
            {"barId": 1, "pos": 0, "mode": "x"}, {"barId": 6, "pos": 0, "mode": "mute"}, {"barId": 3, "pos": 0, "mode": "M"}]})");
        arg["markMutings"][0].getDynamicObject()->setProperty ("mode", mode);
        standin.call ("editTempoCurve", arg);
    };
    // A muted mark has its eight pass flags off, a restored one has them on. M and mute have the
    // same effect, and P undoes it.
    const std::array<bool, 8> none {}, all { true, true, true, true, true, true, true, true };
    mute ("M");
    EXPECT_EQ (allegro.passes, none);
    EXPECT_EQ (systemObject (6, 0)->passes, none);
    mute ("P");
    EXPECT_EQ (allegro.passes, all);
    mute ("mute");
    EXPECT_EQ (allegro.passes, none);

    const auto restored = standin.call ("restoreMark", json (R"({"playLinePoser": {"barId": 2, "pos": 0}, "mark": {"barId": 1, "pos": 0}})"));
    EXPECT_EQ (allegro.passes, all);
    // Allegro is a single mark without a span, so its curve is one point.
    ASSERT_EQ (restored["markCurve"].size(), 1);
    EXPECT_EQ (restored["markCurve"][0]["type"], juce::var ("M"));
    EXPECT_EQ (restored["markCurve"][0]["label"], juce::var ("Allegro"));
    EXPECT_EQ (restored["markCurve"][0]["muted"], juce::var ("P"));
    EXPECT_EQ (listed (restored), hitPoints());

    // Restoring the rit. line removes the drawn curve from its start to its end, both included.
    auto arg = json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "edit": {"bars": [
        {"barId": 6, "nodes": [{"pos": 0, "val": 90, "reachShape": "J"}, {"pos": 16, "val": 92, "reachShape": "R"}]},
        {"barId": 7, "nodes": [{"pos": 512, "val": 70, "reachShape": "J"}, {"pos": 513, "val": 70, "reachShape": "J"}]}]}})");
    standin.call ("editTempoCurve", arg);
    // Two jumps to 70, the jump to 90, the ramp's node at 6:16 and one inner text at 6:8 make
    // five. The ramp runs from 90 to 92 in 16 ticks, which leaves room for a single step.
    ASSERT_EQ (curveTexts().size(), 5);
    score->redrawWrites.clear();
    const auto line = standin.call ("restoreMark", json (R"({"playLinePoser": {"barId": 2, "pos": 0}, "mark": {"barId": 6, "pos": 0}})"));
    // The line starts at 6:0 and lasts 1536 ticks, one bar of 1024 and 512 more, so it ends at
    // 7:512. The text there goes, and the one a tick later stays.
    EXPECT_EQ (curveTexts(), juce::StringArray ({ "7:513 ~|q=70" }));
    EXPECT_EQ (systemObject (6, 0)->passes, all);
    // The reference points into the reply's array, so line has to outlive it. The mark itself
    // comes first, with its span, followed by points of type P.
    const auto& points = *line["markCurve"].getArray();
    ASSERT_GT (points.size(), 2);
    EXPECT_EQ (points[0]["type"], juce::var ("M"));
    EXPECT_EQ (points[0]["motionType"], juce::var ("S"));
    EXPECT_EQ (points[0]["spanDuration"], juce::var (1536));
    EXPECT_EQ (points[1]["type"], juce::var ("P"));
    EXPECT_EQ (points.getLast()["type"], juce::var ("P"));
    expectRedrawnSince (0);

    // No mark at the place: an empty curve and the list; a missing place: the list all the same.
    const auto noMark = standin.call ("restoreMark", json (R"({"playLinePoser": {"barId": 2, "pos": 0}, "mark": {"barId": 6, "pos": 1}})"));
    // One tick beside the mark is not a match: the place has to be exact.
    EXPECT_EQ (noMark["markCurve"].size(), 0);
    EXPECT_EQ (listed (noMark), hitPoints());
    const auto noPlace = standin.call ("restoreMark", json (R"({"playLinePoser": {"barId": 2, "pos": 0}, "mark": null})"));
    EXPECT_TRUE (noPlace["markCurve"].isArray());
    EXPECT_EQ (noPlace["markCurve"].size(), 0);
    EXPECT_EQ (listed (noPlace), hitPoints());
}

TEST_F (NoxaraTempoScriptTest, WithoutAPlayLineTheMethodsOnlyAnswerTheHitPoints)
{
    for (const auto* method : { "editTempoCurve", "eraseTempoCurve" })
    {
        SCOPED_TRACE (method);
        const auto before = score->redrawWrites.size();
        // The request carries work for both methods: a muting, a node to draw and a range to
        // erase. That none of it happens is thus due to the missing play line. Redraw is still
        // switched off and on.
        const auto reply = standin.call (method, json (R"({"playLinePoser": null, "markMutings": [{"barId": 1, "pos": 0, "mode": "M"}],
            "edit": {"bars": [{"barId": 2, "nodes": [{"pos": 0, "val": 60, "reachShape": "J"}]}]},
            "from": {"barId": 1, "pos": 0, "val": 1, "boundary": "inclusive"}, "to": {"barId": 9, "pos": 0, "val": 1, "boundary": "inclusive"}})"));
        EXPECT_EQ (listed (reply), hitPoints());
        EXPECT_TRUE (curveTexts().isEmpty());
        EXPECT_TRUE (systemObject (1, 0)->passes[0]);
        expectRedrawnSince (before);
    }

    standin.host->getDesk().close (*score);
    for (const auto* method : { "editTempoCurve", "eraseTempoCurve", "restoreMark" })
        EXPECT_EQ (standin.call (method, json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "mark": {"barId": 1, "pos": 0}})")), juce::var (false));
}

TEST_F (NoxaraTempoScriptTest, HitPointsAreAddedRelabelledRetimedAndDeleted)
{
    const juce::StringArray start { "500 Intro", "3000 Verse", "6000 Door's slam" };
    struct Case
    {
        const char* method;
        const char* data;
        std::vector<const char*> after; // empty: refused, the list unchanged
        // The default of -1 means that the reply must not have an addedId at all.
        int addedId = -1;
    };
    // A bar lasts 2000 ms at 120, so 2,0 is 2000, 1,512 is 1000 and 5,512 is 8000 + 1000 = 9000.
    // Ids are positions in the list sorted by time, counted from 0. An edit with an empty place
    // keeps the time; moved to 4,0, Start gets 6000 and comes after the point already there. Ids 7
    // and 3 name no point and leave the list as it was. Rows with an empty result have missing,
    // extra or non-numeric fields, or bar 11 of ten.
    const Case cases[] = {
        { "addHitPoint", "Bridge;2,0", { "500 Intro", "2000 Bridge", "3000 Verse", "6000 Door's slam" }, 1 },
        { "addHitPoint", "A%3BB%2C C%25;1,512", { "500 Intro", "1000 A;B, C%", "3000 Verse", "6000 Door's slam" }, 1 },
        { "addHitPoint", "End;5,512", { "500 Intro", "3000 Verse", "6000 Door's slam", "9000 End" }, 3 },
        { "editHitPoint", "2;Intro;", { "500 Intro", "3000 Verse", "6000 Intro" } },
        { "editHitPoint", "0;Start;4,0", { "3000 Verse", "6000 Door's slam", "6000 Start" } },
        { "editHitPoint", "1;Ver%3Bse;1,0", { "0 Ver;se", "500 Intro", "6000 Door's slam" } },
        { "editHitPoint", "7;Nobody;", { "500 Intro", "3000 Verse", "6000 Door's slam" } },
        { "deleteHitPoint", "0", { "3000 Verse", "6000 Door's slam" } },
        { "deleteHitPoint", "2", { "500 Intro", "3000 Verse" } },
        { "deleteHitPoint", "3", { "500 Intro", "3000 Verse", "6000 Door's slam" } },
        { "addHitPoint", "Lost", {} },
        { "addHitPoint", "Lost;1,0;x", {} },
        { "addHitPoint", "Lost;1", {} },
        { "addHitPoint", "Lost;1,x", {} },
        { "addHitPoint", "Lost;1,0,0", {} },
        { "addHitPoint", "Lost;11,0", {} },
        { "editHitPoint", "1;Lost", {} },
        { "editHitPoint", ";Lost;", {} },
        { "editHitPoint", "1;Lost;2", {} },
        { "editHitPoint", "x;Lost;", {} },
        { "deleteHitPoint", "", {} },
        { "deleteHitPoint", "first", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.method) + " " + c.data);
        TempoScore fresh;
        const auto reply = fresh.standin.call (c.method, NoxaraStandin::data (c.data));
        // A refused command is still answered with the list, so a refused row expects the three
        // starting points in both model and reply.
        const auto expected = c.after.empty() ? start : juce::StringArray (c.after.data(), (int) c.after.size());
        EXPECT_EQ (fresh.hitPoints(), expected);
        EXPECT_EQ (listed (reply), expected);
        EXPECT_EQ (reply.hasProperty ("addedId"), c.addedId >= 0);
        if (c.addedId >= 0)
        {
            EXPECT_EQ (reply["addedId"], juce::var (c.addedId));
        }
        // Rows with an unknown id are included here: they change no point but still write their
        // redraw pair. For refused rows nothing is said about redraw.
        if (! c.after.empty())
        {
            fresh.expectRedrawnSince (0);
        }
    }

    standin.host->getDesk().close (*score);
    for (const auto* method : { "addHitPoint", "editHitPoint", "deleteHitPoint" })
        EXPECT_EQ (standin.call (method, NoxaraStandin::data ("0;A;1,0")), juce::var (false));
}

TEST_F (NoxaraTempoScriptTest, HitPointPlacesFollowTheDrawnTempo)
{
    // 6000 ms lies at 4:0 at 120; at 60 from bar 2 on it lies at 2:512.
    const auto before = standin.call ("deleteHitPoint", NoxaraStandin::data ("9"));
    // Id 9 does not exist, so the call above changes nothing and just returns the list. Three bars
    // of 2000 ms put 6000 at 4:0.
    EXPECT_EQ (before["hitPointList"][2]["bar"], juce::var (4));
    auto arg = json (R"({"playLinePoser": {"barId": 1, "pos": 0}, "edit": {"bars": [{"barId": 2, "nodes": [{"pos": 0, "val": 60, "reachShape": "J"}]}]}})");
    const auto after = standin.call ("editTempoCurve", arg);
    // Bar 1 still takes 2000 ms and bar 2 now takes four beats of 1000 ms, so 6000 ms is reached
    // exactly at the start of bar 3. The point keeps its time, and only its place is worked out
    // anew.
    EXPECT_EQ (after["hitPointList"][2]["bar"], juce::var (3));
    EXPECT_EQ (after["hitPointList"][2]["position"], juce::var (0));
    EXPECT_EQ (after["hitPointList"][2]["time"], juce::var (6000));
}
} // namespace tempo_script_test
} // namespace
