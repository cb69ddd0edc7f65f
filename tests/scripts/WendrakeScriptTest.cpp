#include "standin/host/StandinHost.h"
#include "standin/score/ScoreDesk.h"
#include "standin/score/SimulatedScore.h"
#include "standin/score/SimulatedSelection.h"
#include "support/TestEnvironment.h"
#include "support/ToolScriptHost.h"

#include <gtest/gtest.h>

namespace
{
namespace wendrake_script_test
{
using standin::ScoreModel;
using Object = std::shared_ptr<ScoreModel::BarObject>;
using Texts = std::vector<std::string>;

// The sample: Violin (treble), Piano on NotePerformer (treble, then bass), Snare Drum; systems
// start at bars 1, 4, 8 and 12, the host's key changes at bar 12; bar 5 of the violin holds a
// segno (symbol 33) and of the drum a natural symbol of its own (260); the passage is bars 5-6.
constexpr int violin = 1, pianoTop = 2, pianoBass = 3, drum = 4;
constexpr int segnoIndex = 33;

struct Slot
{
    const char* type;
    int symbolId;
    int diatonicPitch;
    int milliSemitones;
};

const Slot sharp45 { "Sharp", 262, 45, 1000 };
const Slot quarterFlat41 { "QuarterFlat", 259, 41, -500 };
const Slot quarterSharp45 { "QuarterSharp", 261, 45, 500 };
const Slot flat48 { "Flat", 258, 48, -1000 };

struct WendrakeScriptTest : ::testing::Test
{
    WendrakeScriptTest()
    {
        host = quill::test::loadToolScripts ({ "WDK" });
        score = quill::test::openSampleAs (*host, "custom-keys.json",
                                           host->getUserFolder().getChildFile ("Scores/Custom Keys.sib"));
    }

    ScoreModel& model() { return score->getModel(); }

    // The argument as the tool sends it.
    static juce::var argFor (const std::vector<Slot>& slots, bool pitchShift = true, const juce::String& target = "AllStaves")
    {
        juce::Array<juce::var> list, compact;
        int order = 0;
        for (const auto& s : slots)
        {
            auto* o = new juce::DynamicObject();
            o->setProperty ("sortOrder", order);
            o->setProperty ("accidentalType", s.type);
            o->setProperty ("sibeliusSymbolId", s.symbolId);
            o->setProperty ("diatonicPitch", s.diatonicPitch);
            o->setProperty ("milliSemitonesOffset", s.milliSemitones);
            o->setProperty ("width", 0.0);
            o->setProperty ("leftMargin", 0.0);
            list.add (juce::var (o));
            auto* c = new juce::DynamicObject();
            c->setProperty ("so", order++);
            c->setProperty ("at", s.type);
            c->setProperty ("sid", s.symbolId);
            c->setProperty ("dp", s.diatonicPitch);
            c->setProperty ("mso", s.milliSemitones);
            compact.add (juce::var (c));
        }
        auto* signature = new juce::DynamicObject();
        signature->setProperty ("slots", list);
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("signature", juce::var (signature));
        arg->setProperty ("signatureJson", juce::JSON::toString (compact, true));
        arg->setProperty ("applyTarget", target);
        arg->setProperty ("applyPitchShift", pitchShift);
        return juce::var (arg);
    }

    // From the passage of bars 5 and 6 of every staff unless another is given (the script leaves
    // a passage of the last bar's first note selected).
    standin::CallOutcome apply (const std::vector<Slot>& slots, bool pitchShift = true, int firstBar = 5)
    {
        selectPassage (firstBar, firstBar + 1, violin, drum);
        return applyAsSelected (slots, pitchShift);
    }

    standin::CallOutcome applyAsSelected (const std::vector<Slot>& slots, bool pitchShift = true, const juce::String& target = "AllStaves")
    {
        auto outcome = host->call ("NOX_Wendrake", "apply", { argFor (slots, pitchShift, target) });
        EXPECT_TRUE (outcome.succeeded()) << outcome.error.toString();
        return outcome;
    }

    void selectPassage (int firstBar, int lastBar, int topStaff, int bottomStaff)
    {
        standin::SimulatedSelection::clear (model());
        std::vector<int> staves;
        for (int s = topStaff; s <= bottomStaff; ++s)
            staves.push_back (s);
        model().selection = { true, firstBar, lastBar, topStaff, bottomStaff, 0, 1024, staves };
    }

    std::vector<Object> objects (int staff, int bar, ScoreModel::Kind kind)
    {
        std::vector<Object> found;
        for (auto& o : model().findBar (staff, bar)->objects)
            if (o->kind == kind && ! o->deleted)
                found.push_back (o);
        return found;
    }

    // The accidental symbols of a bar seen in the full score (shown there only) or in the parts:
    // "index@dx/dy" in order.
    Texts accidentals (int staff, int bar, int shownIn = 1)
    {
        Texts found;
        for (auto& o : objects (staff, bar, ScoreModel::Kind::symbol))
            if (o->symbolIndex >= 258 && o->symbolIndex <= 262 && o->shownIn == shownIn)
                found.push_back ((juce::String (o->symbolIndex) + "@" + juce::String (o->dx) + "/" + juce::String (o->dy)).toStdString());
        return found;
    }

    Texts tags (int staff, int bar)
    {
        Texts found;
        for (auto& o : objects (staff, bar, ScoreModel::Kind::text))
            if (ScoreModel::plainText (o->text).startsWith ("~KS:"))
                found.push_back ((ScoreModel::plainText (o->text)).toStdString());
        return found;
    }

    // The bend commands of a bar: "position:plain text" in order.
    Texts bends (int staff, int bar)
    {
        Texts found;
        for (auto& o : objects (staff, bar, ScoreModel::Kind::text))
            if (ScoreModel::plainText (o->text).startsWith ("~B"))
                found.push_back ((juce::String (o->position) + ":" + ScoreModel::plainText (o->text)).toStdString());
        return found;
    }

    std::unique_ptr<standin::StandinHost> host;
    std::shared_ptr<standin::SimulatedScore> score;
};

// From bar 5, in the middle of a system: the signature goes into bar 5 (after 64 units of
// padding and a double bar line) and into bar 8, the only later system start before the host's
// key change; once shown in the full score and once in the parts; the tag in bar 5 only.
TEST_F (WendrakeScriptTest, DrawsAtTheSelectionAndLaterSystemStarts)
{
    const auto outcome = apply ({ sharp45, quarterFlat41 }, false);
    EXPECT_TRUE ((bool) outcome.result);

    const struct
    {
        int bar;
        Texts expected;
    } cases[] {
        { 4, {} },
        { 5, { "262@64/64", "259@112/0" } },
        { 6, {} },
        { 7, {} },
        { 8, { "262@0/64", "259@48/0" } },
        { 9, {} },
        { 12, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bar);
        EXPECT_EQ (accidentals (violin, c.bar, 1), c.expected);
        EXPECT_EQ (accidentals (violin, c.bar, 2), c.expected);
    }
    EXPECT_TRUE (model().bars[3].doubleBarline);
    EXPECT_FALSE (model().bars[6].doubleBarline);

    const auto json = argFor ({ sharp45, quarterFlat41 })["signatureJson"].toString();
    EXPECT_EQ (tags (violin, 5), Texts { ("~KS:" + json).toStdString() });
    EXPECT_EQ (tags (violin, 5).size(), 1);
    EXPECT_TRUE (tags (violin, 8).empty());
    EXPECT_EQ (objects (violin, 5, ScoreModel::Kind::text).front()->position, -1);

    // The spacing is reset and widened at each bar start, once per part pass.
    // Four staves, each over the full score and three parts: bar 5 needs 160 units (five
    // widenings), bar 8 96 (three).
    const auto& commands = host->getDesk().commands;
    EXPECT_EQ (std::count (commands.begin(), commands.end(), "reset_note_spacing"), 4 * 4 * 2);
    EXPECT_EQ (std::count (commands.begin(), commands.end(), "increase_spacing_a_lot"), 4 * 4 * (5 + 3));
    EXPECT_TRUE (score->redrawWrites.size() >= 2 && score->redrawWrites.getLast());
    EXPECT_EQ (model().currentPart, 0);
}

// The spacing grows once for every space the room begins: one slot needs 48 units (two
// widenings), 112 with the padding in the middle of a system (four).
TEST_F (WendrakeScriptTest, EveryBegunSpaceOfRoomWidensTheSpacing)
{
    apply ({ flat48 }, false);
    const auto& commands = host->getDesk().commands;
    EXPECT_EQ (std::count (commands.begin(), commands.end(), "increase_spacing_a_lot"), 4 * 4 * (4 + 2));
}

// Applying again replaces the signature; another tool's symbol and a segno at the bar's start
// stay; the drum staff (no key signature) keeps its own symbol and gets nothing.
TEST_F (WendrakeScriptTest, ReapplyingReplacesOnlyThisToolsSymbols)
{
    apply ({ sharp45, quarterFlat41 });
    apply ({ flat48 });

    EXPECT_EQ (accidentals (violin, 5, 1), Texts { "258@64/0" });
    EXPECT_EQ (accidentals (violin, 5, 2), Texts { "258@64/0" });
    EXPECT_EQ (tags (violin, 5).size(), 1);
    EXPECT_TRUE (tags (violin, 5)[0].find ("\"sid\": 258") != std::string::npos);

    const auto segnos = objects (violin, 5, ScoreModel::Kind::symbol);
    EXPECT_EQ (std::count_if (segnos.begin(), segnos.end(), [] (auto& o) { return o->symbolIndex == segnoIndex; }), 1);

    const auto drumSymbols = objects (drum, 5, ScoreModel::Kind::symbol);
    ASSERT_EQ (drumSymbols.size(), 1u);
    EXPECT_EQ (drumSymbols[0]->symbolIndex, 260);
    EXPECT_EQ (drumSymbols[0]->shownIn, 0);
    EXPECT_TRUE (tags (drum, 5).empty());
    EXPECT_TRUE (bends (drum, 5).empty());
}

// A signature applied from bar 9 tags bar 9; one applied afterwards from bar 5 stops at bar 8.
TEST_F (WendrakeScriptTest, ATagEndsTheRangeOfAnEarlierSignature)
{
    apply ({ flat48 }, false, 9);
    apply ({ sharp45 }, false);

    EXPECT_EQ (accidentals (violin, 5), Texts { "262@64/64" });
    EXPECT_EQ (accidentals (violin, 8), Texts { "262@0/64" });
    EXPECT_EQ (accidentals (violin, 9), Texts { "258@64/0" });
    EXPECT_TRUE (tags (violin, 9)[0].find ("\"sid\": 258") != std::string::npos);
    EXPECT_TRUE (tags (violin, 5)[0].find ("\"sid\": 262") != std::string::npos);
}

// The bass clef lowers both slots by two octaves; 48 then lies above the staff and moves an
// octave down into it. On the treble staff above, one shared octave down puts both on it.
TEST_F (WendrakeScriptTest, BassClefPositionsStayOnTheStaff)
{
    apply ({ sharp45, { "Sharp", 262, 48, 1000 } }, false);
    EXPECT_EQ (accidentals (pianoBass, 5), (Texts { "262@64/32", "262@112/-32" }));
    EXPECT_EQ (accidentals (pianoTop, 5), (Texts { "262@64/-48", "262@112/0" }));
}

// Bend texts: a note on a slot's letter is bent at its start and reset at its end; a note with
// its own accidental, one on another letter and a grace note are left alone.
TEST_F (WendrakeScriptTest, BendTextsFollowTheSlots)
{
    const struct
    {
        const char* name;
        std::vector<Slot> slots;
        int staff, bar;
        Texts expected;
    } cases[] {
        // F5 at 0 (its reset at 256 goes with B4's bend), B4 at 256, B flat at 512, C5 at 768.
        { "sharp and quarter flat, plain staff", { sharp45, quarterFlat41 }, violin, 5, { "0:~B0,96", "256:~B0,48", "512:~B0,64" } },
        { "quarter sharp, plain staff", { quarterSharp45 }, violin, 5, { "0:~B0,80", "256:~B0,64" } },
        { "sharp on NotePerformer", { sharp45 }, pianoTop, 5, { "0:~B0,68", "512:~B0,70", "512:~B0,64" } },
        { "quarter flat on NotePerformer", { quarterFlat41 }, pianoTop, 5, { "512:~B0,70", "512:~B0,62", "1024:~B0,64" } },
        { "F bent, G on no slot's letter", { quarterSharp45 }, violin, 6, { "0:~B0,80", "512:~B0,64" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        apply (c.slots);
        EXPECT_EQ (bends (c.staff, c.bar), c.expected);
    }
}

// Without a selection nothing changes and the user is told.
TEST_F (WendrakeScriptTest, NoSelectionChangesNothing)
{
    standin::SimulatedSelection::clear (model());
    const auto outcome = applyAsSelected ({ sharp45 });
    EXPECT_TRUE (outcome.value.isBoolean() && ! outcome.value.getBoolean());
    EXPECT_EQ (host->getRecords().messageBoxes, juce::StringArray { "Select a bar or passage before applying a key signature." });
    EXPECT_TRUE (accidentals (violin, 5).empty());
    EXPECT_TRUE (score->redrawWrites.getLast());
}
} // namespace wendrake_script_test
} // namespace
