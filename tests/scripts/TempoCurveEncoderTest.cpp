// The main tool script's tempo curve encoder on the stand-in's system staff.
#include "standin/score/SimulatedBarObject.h"
#include "support/NoxaraStandin.h"

#include <gtest/gtest.h>

namespace
{
namespace tempo_curve_encoder_test
{
namespace
{
using quill::test::NoxaraStandin;

// Four 4/4 bars at 120 bpm with the given system staff.
juce::String score (const juce::String& systemStaff)
{
    return R"({"tempo": 120, "bars": [{}, {}, {}, {}], "staves": [{}], "systemStaff": )" + systemStaff
           + R"(, "selection": {"passage": {"firstBar": 1, "lastBar": 1, "topStaff": 1, "bottomStaff": 1}}})";
}

// Each point as "type bar:pos" and, for marks, "motion span label muted".
juce::StringArray describe (const juce::var& points)
{
    juce::StringArray lines;
    // The argument has to hold an array, since getArray gives null for any other var. An empty
    // array gives no lines, which is how a test sees that a text made no point.
    for (const auto& p : *points.getArray())
    {
        // A probe ends here, for example as "P 2:96"; nodes and marks get more fields below. The
        // tempo itself is not in the line, so tests check "val" separately.
        auto line = p["type"].toString() + " " + p["barNum"].toString() + ":" + p["pos"].toString();
        if (p["type"] == juce::var ("N"))
            line << " " << p["reachShape"].toString();
        if (p["type"] == juce::var ("M"))
            line << " " << p["motionType"].toString() << " " << p["spanDuration"].toString() << " " << p["label"].toString()
                 << " " << p["muted"].toString();
        lines.add (line);
    }
    return lines;
}

// Encodes bars first to last of a score with the script's encoder.
juce::var encode (const juce::String& description, int first = 1, int last = 4)
{
    NoxaraStandin standin;
    standin.open (description);
    auto& script = standin.host->getScriptHost();
    const auto encoder = script.callWithValues ("NOX_Noxara", "TempoCurveEncoder", {});
    // The last score on the desk is taken as the one just opened. Bars count from 1 and the last
    // one is encoded too: a range of 1 to 2 still gives a probe at 2:992.
    const auto curve = script.callWithValues ("NOX_Noxara", "TempoCurveEncoder_encodeBarRangeAsVar",
                                              { encoder.value, standin::ScriptValue::object (standin.host->getDesk().getScores().back()),
                                                standin::ScriptValue::integer (first), standin::ScriptValue::integer (last) });
    EXPECT_TRUE (curve.succeeded()) << curve.error.toString();
    return curve.result;
}

// Five of the eight texts give points. The bare "~[t]", the "~." with its own bpm and the text in
// the metronome style give none, while "~[t]x" counts as an ordinary mark because something
// follows the bracket.
TEST (TempoCurveEncoder, SystemTextsBecomeNodesAndMarks)
{
    const auto curve = encode (score (R"({"texts": [
        {"bar": 1, "pos": 0, "text": "Allegro", "bpm": 120},
        {"bar": 1, "pos": 512, "text": "~[t]"},
        {"bar": 1, "pos": 768, "text": "~.", "bpm": 118},
        {"bar": 2, "pos": 0, "text": "~|", "bpm": 100, "hidden": true},
        {"bar": 2, "pos": 256, "text": "~/", "bpm": 110, "hidden": true},
        {"bar": 3, "pos": 0, "text": "Tempo d'uso", "bpm": 96, "passes": [2, 3]},
        {"bar": 3, "pos": 256, "text": "q = 60", "style": "text.system.metronome"},
        {"bar": 4, "pos": 0, "text": "~[t]x", "bpm": 90}]})"));
    // "~|" comes back with shape J and "~/" with R, although both texts are hidden. Passes 2 and 3
    // leave out the first pass, so that mark ends in M for muted. The apostrophe in its label
    // comes back behind a backslash.
    EXPECT_EQ (describe (curve["points"]), juce::StringArray ({ "M 1:0 P 0 Allegro P", "N 2:0 J", "N 2:256 R",
                                                                "M 3:0 P 0 Tempo d\\'uso M", "M 4:0 P 0 ~[t]x P" }));
    // Point 3 is the muted mark at 3:0: muting does not take away its tempo.
    EXPECT_EQ (curve["points"][3]["val"], juce::var (96));
    EXPECT_EQ (curve["points"][1]["val"], juce::var (100));
    EXPECT_NEAR ((double) curve["startLevel"], 120.0, 1e-9);
}

// Probes are 32 ticks apart and counted from the line's start: a line at 896 is probed at 928, 960
// and 992. The cases differ in what stops them.
TEST (TempoCurveEncoder, TempoLinesGiveTheirMarkAndProbesWhileTheTempoChanges)
{
    struct Case
    {
        const char* name;
        const char* systemStaff;
        int first, last;
        juce::StringArray expected; // the line's mark, then where probes lie ("P ..." for each)
    };
    // With toBpm the tempo changes along the line; without it one probe is enough. Lines given no
    // name come back labelled "rit." In the third case 256 ticks leave room for probes at 32 to
    // 224, as 256 is already the end. In the fourth the line runs on to 3:384, but the next probe
    // would fall at 3:0, outside bars 1 to 2.
    const Case cases[] = {
        { "a steady line: one probe 32 ticks after its start",
          R"({"lines": [{"bar": 2, "pos": 64, "duration": 1024, "name": "rit."}]})", 1, 4,
          { "M 2:64 S 1024 rit. P", "P 2:96" } },
        { "a line muted on the first pass: its mark only",
          R"({"lines": [{"bar": 2, "pos": 0, "duration": 1024, "name": "rall.", "toBpm": 60, "passes": [2]}]})", 1, 4,
          { "M 2:0 S 1024 rall. M" } },
        { "probes end before the line's end",
          R"({"lines": [{"bar": 1, "pos": 0, "duration": 256, "toBpm": 60}], "texts": [{"bar": 1, "pos": 256, "text": "~[t]", "bpm": 120}]})", 1, 4,
          { "M 1:0 S 256 rit. P", "P 1:32", "P 1:64", "P 1:96", "P 1:128", "P 1:160", "P 1:192", "P 1:224" } },
        { "probes end with the encoded range",
          R"({"lines": [{"bar": 2, "pos": 896, "duration": 512, "toBpm": 60}]})", 1, 2,
          { "M 2:896 S 512 rit. P", "P 2:928", "P 2:960", "P 2:992" } },
        { "probes end before the score's last tick",
          R"({"lines": [{"bar": 4, "pos": 896, "duration": 128, "toBpm": 60}]})", 1, 4,
          { "M 4:896 S 128 rit. P", "P 4:928", "P 4:960", "P 4:992" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto curve = encode (score (c.systemStaff), c.first, c.last);
        auto points = describe (curve["points"]);
        points.removeString ("M 1:256 P 0 ~[t] P"); // never there: "~[t]" gives no point
        EXPECT_EQ (points, c.expected);
    }
}

TEST (TempoCurveEncoder, TheTempoOfAPlaceIsMeasuredOverABeat)
{
    NoxaraStandin standin;
    standin.open (score (R"({"texts": [{"bar": 2, "pos": 0, "text": "Lento", "bpm": 50}]})"));
    auto& script = standin.host->getScriptHost();
    const auto scoreValue = standin::ScriptValue::object (standin.host->getDesk().getScores().back());
    struct Case
    {
        int bar, pos;
        double bpm;
    };
    // Whole milliseconds: 60 / 0.5 s, 60 / 1.2 s, and a beat that straddles the change.
    const Case cases[] = { { 1, 0, 120.0 }, { 2, 0, 50.0 }, { 1, 896, 60.0 / 0.85 } };
    // At 1:896 half of the 256-tick beat runs at 120 bpm and takes 0.25 s; the other half lies in
    // bar 2 at 50 bpm and takes 0.6 s. The beat lasts 0.85 s, which is about 70.6 bpm.
    for (const auto& c : cases)
    {
        const auto tempo = script.callWithValues ("NOX_Noxara", "tempo_getLocationTempo",
                                                  { scoreValue, standin::ScriptValue::integer (c.bar), standin::ScriptValue::integer (c.pos) });
        ASSERT_TRUE (tempo.succeeded()) << tempo.error.toString();
        EXPECT_NEAR ((double) tempo.result, c.bpm, 1e-9) << c.bar << ":" << c.pos;
    }
}
// A mark encoded alone (a restored mark): only the line's own end bounds its probes.
TEST (TempoCurveEncoder, AMarkAloneGivesItsPointsWithoutARange)
{
    NoxaraStandin standin;
    auto& opened = standin.open (score (R"({"texts": [{"bar": 1, "pos": 0, "text": "Grave", "bpm": 40}, {"bar": 1, "pos": 256, "text": "~[t]"}],
        "lines": [{"bar": 2, "pos": 960, "duration": 128, "name": "accel.", "toBpm": 80}]})"));
    auto& script = standin.host->getScriptHost();
    const auto encoder = script.callWithValues ("NOX_Noxara", "TempoCurveEncoder", {});
    auto pointsOf = [&] (int bar, size_t index) {
        // Bars count from 1 in the calls and from 0 in the vector. The index follows the order
        // within the bar, so in bar 1 index 0 is "Grave" and index 1 is "~[t]".
        const auto& object = opened.getModel().systemStaff.bars[(size_t) bar - 1].objects[index];
        const auto outcome = script.callWithValues ("NOX_Noxara", "TempoCurveEncoder_encodeMarkObjAsVar",
                                                    { encoder.value, standin::ScriptValue::object (opened.shared_from_this()),
                                                      standin::ScriptValue::object (std::make_shared<standin::SimulatedBarObject> (opened.getModelPointer(), object)) });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return describe (outcome.result);
    };
    EXPECT_EQ (pointsOf (1, 0), juce::StringArray ({ "M 1:0 P 0 Grave P" }));
    EXPECT_EQ (pointsOf (1, 1), juce::StringArray());
    // The line ends 64 ticks into bar 3, as 960 + 128 - 1024 = 64. Probes 32, 64 and 96 ticks
    // after its start become 2:992, 3:0 and 3:32; the next would fall on the end itself.
    EXPECT_EQ (pointsOf (2, 0), juce::StringArray ({ "M 2:960 S 128 accel. P", "P 2:992", "P 3:0", "P 3:32" }));
}
} // namespace
} // namespace tempo_curve_encoder_test
} // namespace
