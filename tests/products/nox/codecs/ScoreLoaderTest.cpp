/*
 * Feeds score data replies, written here as JSON text or read from fixtures, to ScoreLoader and
 * checks what ends up in the Score tree and the transport. A reply is parsed to a juce::var,
 * load() hands it to a new ScoreLoader on the test's one score, and helpers turn the resulting
 * notes and curves into short texts for comparison. The score outlives a load, so later loads in a
 * test start from what earlier ones left, which is how the difference between full and refresh
 * mode shows.
 */
#include "products/nox/codecs/ScoreLoader.h"

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/model/SnapSettings.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffBar.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/Transport.h"
#include "products/nox/model/WingNode.h"
#include "support/FakeNoxara.h"
#include "support/ScoreDataFixtures.h"
#include "support/ScoreDataGenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace nox::score::io
{
namespace
{
namespace codecs_score_loader_test
{
namespace
{
using quill::test::parseScoreDataFixture;

juce::var json (const juce::String& text)
{
    // Text that does not parse gives a void var, which is no object. The fixture loads and the
    // malformed replies therefore check isObject(), to tell a typing mistake in the JSON from a
    // refusal by the loader.
    return juce::JSON::parse (text);
}

// One command of a staff bar. The text is pasted between JSON quotes as it is, so it must hold no
// quote or backslash.
struct Command
{
    int bar = 0, pos = 0;
    const char* text = "";
};

// A reply of five 1024-tick bars (bar 4 in 3/4 by its meter text, not by its length) with one
// staff whose staff bars hold only the given command texts.
juce::var replyWithCommands (const std::vector<Command>& commands, const char* soundSet = "default",
                             const juce::String& commandNotesWings = "[]")
{
    juce::String staffBars;

    for (int bar = 1; bar <= 5; ++bar)
    {
        juce::StringArray inBar;

        // Commands are grouped by bar but keep the order of the list within it, whatever their
        // positions. One for a bar outside 1 to 5 is left out.
        for (const auto& c : commands)
            if (c.bar == bar)
                inBar.add ("{\"position\": " + juce::String (c.pos) + ", \"text\": \"" + c.text + "\", \"cmdType\": 1}");

        // A bar without commands gets no staff bar at all, so an empty list of commands leaves
        // staffBarList empty.
        if (! inBar.isEmpty())
            staffBars << (staffBars.isEmpty() ? "" : ", ") << "{\"barNumber\": " << bar << ", \"potList\": [], \"commandList\": ["
                      << inBar.joinIntoString (", ") << "]}";
    }

    // commandNotesWings lies beside staffBarList in the staff, and its entries carry their own bar
    // numbers, so a case can name a bar that the score does not have.
    return json (R"({"soundSet": ")" + juce::String (soundSet) + R"(", "title": "t", "barList": [
        {"barNumber": 1, "meter": "4/4", "length": 1024}, {"barNumber": 2, "meter": "4/4", "length": 1024},
        {"barNumber": 3, "meter": "4/4", "length": 1024}, {"barNumber": 4, "meter": "3/4", "length": 1024},
        {"barNumber": 5, "meter": "4/4", "length": 1024}],
        "staffList": [{"header": {"staffNum": 1, "fullInstrumentName": "Horn"}, "staffBarList": [)"
                 + staffBars + R"(], "commandNotesWings": )" + commandNotesWings + "}]}");
}

// Holds one score and one transport. gtest builds a new fixture object for every test, so nothing
// carries over between tests, while the loads within one test act on the same tree.
class ScoreLoaderTest : public ::testing::Test
{
protected:
    Score score { juce::ValueTree (Score::SCORE) };
    quill::test::FakeNoxara noxara;

    bool load (const juce::var& reply, DecodeMode mode = DecodeMode::full)
    {
        // The loader is new for each call, so whatever carries over from one load to the next
        // lives in the score or the transport.
        return ScoreLoader (score, noxara.getTransport()).load (reply, mode);
    }

    bool loadFixture (const char* name, DecodeMode mode = DecodeMode::full)
    {
        const auto reply = parseScoreDataFixture (name);
        // EXPECT and not ASSERT, because ASSERT's bare return does not compile in a function that
        // returns bool.
        EXPECT_TRUE (reply.isObject()) << name;
        return load (reply, mode);
    }

    Staff staff (int id) { return Staff (score.getStaff (id)); }

    std::vector<Note> notes (int staffId)
    {
        std::vector<Note> result;

        for (const auto& child : staff (staffId).getNoteListSt())
            result.emplace_back (child);

        return result;
    }

    // "bar,pos+dur pitch vel" for each phantom note of staff 1, with its identity.
    std::vector<juce::String> phantomNotes()
    {
        // Pitch 60 from 2,0 for 512 ticks at velocity 100 gives "2,0+512 p60 v100 [2,0,512]".
        // Velocity and identity are read as raw properties, so a change in how they are stored
        // shows here too.
        std::vector<juce::String> texts;

        for (const auto& note : notes (1))
            if (note.isPhantom())
                texts.push_back (juce::String (note.getBarId()) + "," + juce::String (note.getPos()) + "+" + juce::String (note.getDur())
                                 + " p" + juce::String (note.getPitch()) + " v" + note.tree[Note::vel].toString()
                                 + " [" + note.tree[Note::phantomIdf].toString() + "]");

        return texts;
    }

    // "controller@bar,pos=value/type" for every node of every curve of the staff.
    std::vector<juce::String> curveNodes (int staffId)
    {
        // The last part is the stored type number, 1 for a jump and 2 for a ramp, so
        // "7@1,256=64/2" is a ramp of controller 7. Pitch bend appears as controller -2.
        std::vector<juce::String> texts;

        for (const auto& curve : staff (staffId).tree.getChildWithName (Staff::CURVELIST))
            for (const auto& node : curve)
                texts.push_back (curve[Curve::controlNum].toString() + "@" + Node (node).getPoser().toString() + "="
                                 + node[Node::val].toString() + "/" + node[Node::nodeType].toString());

        return texts;
    }

    KeyEditorState keyEditorState() { return score.getOrCreateScoreMetaData().getOrCreateKeyEditorState(); }

    // What must hold after any load: bars in id order, each starting where the one before ends,
    // and nothing (notes, staff bars, hit points) in a bar the score does not have.
    void expectConsistent()
    {
        const auto bars = score.getBarList();
        // The sum is 64-bit because the case with huge numbers lists two bars of 2147483647 ticks,
        // which together pass the range of a 32-bit int.
        juce::int64 start = 0;
        // The lowest int lets the first bar pass the strict comparison below, which also catches
        // two bars with the same id.
        auto previousId = std::numeric_limits<int>::min();

        for (const auto& child : bars)
        {
            const Bar bar (child);
            EXPECT_LT (previousId, bar.getId()) << "bars in id order, each once";
            EXPECT_EQ (bar.getGlobalPos(), start) << "bar " << bar.getId();
            previousId = bar.getId();
            start += bar.getLength();
        }

        // Curve nodes and wing nodes are not looked at. For wings the rule would not hold:
        // WingNodes expects one at 5,256 in a score of a single bar.
        for (const auto& staffTree : score.getStaffList())
        {
            for (const auto& note : staffTree.getChildWithName (Staff::NOTELIST))
                EXPECT_TRUE (score.getBar (Note (note).getBarId()).isValid()) << note.toXmlString();

            for (const auto& staffBar : staffTree.getChildWithName (Staff::STAFFBARLIST))
                EXPECT_TRUE (score.getBar (StaffBar (staffBar).getBarId()).isValid());
        }

        for (const auto& hitPoint : score.getOrCreateHitPointList().tree)
            EXPECT_TRUE (score.getBar (HitPoint (hitPoint).getPoser().getBarId()).isValid());
    }
};

TEST_F (ScoreLoaderTest, RepliesThatAreNotScoreData)
{
    // Something must be loaded first, so that a refused reply which still emptied the score would
    // show in the comparison of the XML.
    ASSERT_TRUE (loadFixture ("score-small.json"));
    const auto before = score.tree.toXmlString();

    for (const auto* text : { "false", "null", "42", "\"retrieveScore\"", "[1, 2]" })
    {
        EXPECT_FALSE (load (json (text))) << text;
        EXPECT_FALSE (load (json (text), DecodeMode::refresh)) << text;
        EXPECT_FALSE (ScoreLoader (score, noxara.getTransport()).loadHitPointsOnly (json (text))) << text;
        EXPECT_FALSE (ScoreLoader (score, noxara.getTransport()).applyHitPointListRoot (json (text))) << text;
        EXPECT_EQ (score.tree.toXmlString(), before) << "nothing changes for " << text;
    }
}

TEST_F (ScoreLoaderTest, HitPointRepliesReplaceOnlyTheHitPoints)
{
    // The third case shows what tells these replies from whole scores: a soundSet that is a number
    // does not make the reply a full one, while the full replies written out in these tests carry
    // soundSet as text.
    const struct
    {
        const char* name;
        juce::var reply;
        std::vector<juce::String> labels;
    } cases[] = {
        { "the failure reply", json (R"({"hitPointList": []})"), {} },
        { "the reduced reply", parseScoreDataFixture ("hitpoints-only.json"), { "Thunder", "Lights out" } },
        { "a sound set that is not text", json (R"({"soundSet": 3, "hitPointList": [{"id": 4, "bar": 3, "position": 0, "label": "x"}]})"), { "x" } },
        { "entries that are not objects", json (R"({"hitPointList": [1, "two", null, [], {"bar": 2, "label": "kept"}]})"), { "kept" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Reloading gives each case the same two hit points to replace; without it the empty list
        // of the first case would prove nothing.
        ASSERT_TRUE (loadFixture ("score-small.json"));
        auto withoutHitPoints = [this]
        {
            // createCopy is deep, so taking the hit points out here leaves the score itself as it
            // is.
            auto copy = score.tree.createCopy();
            copy.removeChild (copy.getChildWithName (HitPointList::HITPOINTLIST), nullptr);
            return copy.toXmlString();
        };
        const auto rest = withoutHitPoints();

        EXPECT_TRUE (load (c.reply));
        EXPECT_EQ (withoutHitPoints(), rest);

        std::vector<juce::String> labels;

        for (const auto& hitPoint : score.getOrCreateHitPointList().tree)
            labels.push_back (HitPoint (hitPoint).getLabel());

        EXPECT_EQ (labels, c.labels);
    }

    // The last case left the hit point "kept" in the list, so the count of 0 comes from this call.
    // A list of the wrong type counts as an empty one, and the call still returns true.
    ASSERT_TRUE (ScoreLoader (score, noxara.getTransport()).applyHitPointListRoot (json (R"({"hitPointList": "not a list"})")));
    EXPECT_EQ (score.getOrCreateHitPointList().tree.getNumChildren(), 0) << "the list is emptied even so";
}

TEST_F (ScoreLoaderTest, FullLoadOfTheScoreFrame)
{
    ASSERT_TRUE (loadFixture ("score-small.json"));

    EXPECT_EQ (score.title, "Suite No.1");
    EXPECT_EQ (score.getLastPoser().toString(), "4,768");
    EXPECT_EQ (score.tree[Score::activeRegion].toString(), "2,0|3,768");
    EXPECT_EQ (score.getOrCreateSoundSet().tree[SoundSet::name].toString(), "default");
    EXPECT_EQ (static_cast<int> (noxara.transport.tree[Transport::playLineDelayMillis]), 0);

    // globalPos is the sum of the lengths before the bar: 1024 + 1024 = 2048 for bar 3 and 2048 +
    // 768 = 2816 for bar 4. A quarter note has 256 ticks, so 3/4 and 6/8 both make 768. extNumber
    // is kept apart from the id and runs one behind it here.
    const struct
    {
        int id, ext, length, globalPos;
        const char* meter;
    } bars[] = { { 1, 0, 1024, 0, "4/4" }, { 2, 1, 1024, 1024, "4/4" }, { 3, 2, 768, 2048, "3/4" }, { 4, 3, 768, 2816, "6/8" } };

    ASSERT_EQ (score.getBarList().getNumChildren(), 4);

    for (size_t i = 0; i < std::size (bars); ++i)
    {
        const Bar bar (score.getBarList().getChild (static_cast<int> (i)));
        EXPECT_EQ (bar.getId(), bars[i].id);
        EXPECT_EQ (static_cast<int> (bar.tree[Bar::extNumber]), bars[i].ext);
        EXPECT_EQ (bar.getLength(), bars[i].length);
        EXPECT_EQ (bar.getGlobalPos(), bars[i].globalPos);
        EXPECT_EQ (bar.tree[Bar::meter].toString(), bars[i].meter);
    }

    auto tempo = score.getOrCreateTempoCurve();
    EXPECT_EQ (tempo.getStartLevel(), 96.0f);
    EXPECT_EQ (tempo.getOrCreateCoreSt().getNumChildren(), 8);
    // The lookup interpolates on a ramp: 110 is midway between the two levels.
    EXPECT_EQ (score.getTempoAtPoser ({ 1, 512 }), 110.0f) << "ramping from 100 towards the ramp node of 120";

    // The hit point in bar 9 lies beyond the score. Labels keep the host's escaping.
    const auto hitPoints = score.getOrCreateHitPointList().tree;
    ASSERT_EQ (hitPoints.getNumChildren(), 2);
    const HitPoint door (hitPoints.getChild (1));
    EXPECT_EQ (door.getId(), 1);
    EXPECT_EQ (door.getPoser().toString(), "3,384");
    EXPECT_EQ (door.getTimeMillis(), 5250);
    EXPECT_EQ (door.getLabel(), "Door's slam"); // the script's backslash before the quote is gone

    ASSERT_EQ (score.getStaffList().getNumChildren(), 2);
    const auto flute = staff (1), violin = staff (2);
    EXPECT_EQ (flute.tree[Staff::name].toString(), "Flute");
    EXPECT_EQ (flute.tree[Staff::shortName].toString(), "Fl.");
    EXPECT_EQ (flute.tree[Staff::instrumentType].toString(), "instrument.wind.flute");
    EXPECT_FALSE (flute.getSolo());
    EXPECT_EQ (flute.getMute(), Staff::Mute::notMuted);
    EXPECT_EQ (flute.tree[Staff::staffType].toString(), "Midi");
    EXPECT_TRUE (violin.getSolo());
    EXPECT_EQ (violin.getMute(), Staff::Mute::halfMuted);
    // An empty optional must not be dereferenced, so the test stops here if the staff has no
    // metadata.
    ASSERT_TRUE (violin.findStaffMetaData().has_value());
    EXPECT_EQ (violin.findStaffMetaData()->getProperty (StaffMetaData::showLane).toString(), "Velocity");

    auto editor = keyEditorState();
    EXPECT_EQ (editor.tree[KeyEditorState::windowState].toString(), "120 80 1200 700");
    EXPECT_EQ (editor.tree[KeyEditorState::activeTool].toString(), "Phantom");
    EXPECT_EQ (editor.getOrCreateCameraState().getScrollX(), 2048);
    EXPECT_TRUE (static_cast<bool> (editor.getOrCreateSnapSettings()[SnapSettings::enabled]));

    expectConsistent();
}

TEST_F (ScoreLoaderTest, WrittenNotes)
{
    ASSERT_TRUE (loadFixture ("score-small.json"));

    // An empty vel or delta expects the use flag off and a value of 0, but an empty soundDur or
    // tupletLeft expects no property at all. The notes at 0, 85 and 171 in bar 2 are a triplet of
    // eighths in 256 ticks: 256 / 3 = 85.33 and 512 / 3 = 170.67, rounded. Their dur stays the
    // written 128.
    const struct
    {
        int bar, pos, pitch, dur, index, potNum;
        std::optional<int> vel, soundDur, delta;
        std::optional<int> tupletLeft;
    } expected[] = {
        { 1, 0, 72, 256, 0, 1, {}, {}, {}, {} },
        // The pot after a rest counts the rest; a chord's notes count from 0.
        { 1, 512, 72, 256, 0, 3, {}, {}, {}, {} },
        { 1, 512, 76, 256, 1, 3, 90, 200, -10, {} },
        { 1, 512, 79, 256, 2, 3, {}, {}, {}, {} },
        { 1, 768, 74, 256, 0, 4, 64, {}, {}, {} },
        { 2, 0, 76, 128, 0, 1, {}, {}, {}, 3 },
        { 2, 85, 77, 128, 0, 2, {}, {}, {}, 3 },
        { 2, 171, 79, 128, 0, 3, {}, {}, 12, 3 },
        { 2, 256, 67, 768, 0, 4, {}, {}, {}, {} },
    };

    const auto loaded = notes (1);
    ASSERT_EQ (loaded.size(), std::size (expected));

    for (size_t i = 0; i < loaded.size(); ++i)
    {
        SCOPED_TRACE (i);
        const auto& note = loaded[i];
        const auto& e = expected[i];
        const auto& t = note.tree;
        EXPECT_TRUE (note.isWritten());
        EXPECT_EQ (note.getBarId(), e.bar);
        EXPECT_EQ (note.getPos(), e.pos);
        EXPECT_EQ (note.getPitch(), e.pitch);
        EXPECT_EQ (note.getDur(), e.dur);
        EXPECT_EQ (static_cast<int> (t[Note::index]), e.index);
        EXPECT_EQ (static_cast<int> (t[Note::potNum]), e.potNum);

        EXPECT_EQ (static_cast<bool> (t[Note::useSoundVel]), e.vel.has_value());
        // An unset property also reads as 0, so this line does not tell a stored 0 from none. For
        // the playback length below the difference matters and is checked with hasProperty.
        EXPECT_EQ (static_cast<int> (t[Note::soundVel]), e.vel.value_or (0));

        EXPECT_EQ (static_cast<bool> (t[Note::useSoundDur]), e.soundDur.has_value());
        EXPECT_EQ (t.hasProperty (Note::soundDur), e.soundDur.has_value()) << "no playback length unless the host keeps one";

        if (e.soundDur.has_value())
        {
            EXPECT_EQ (static_cast<int> (t[Note::soundDur]), *e.soundDur);
        }

        EXPECT_EQ (static_cast<bool> (t[Note::useSoundDelta]), e.delta.has_value());
        EXPECT_EQ (static_cast<int> (t[Note::soundDelta]), e.delta.value_or (0));

        EXPECT_EQ (static_cast<bool> (t[Note::hasTuplet]), e.tupletLeft.has_value());
        EXPECT_EQ (t.hasProperty (Note::tupletLeftNumber), e.tupletLeft.has_value());

        if (e.tupletLeft.has_value())
        {
            EXPECT_EQ (static_cast<int> (t[Note::tupletLeftNumber]), *e.tupletLeft);
            EXPECT_EQ (static_cast<int> (t[Note::tupletRightNumber]), 2);
        }
    }

    // A staff bar for each bar with content, in bar order, with the bar's length and start.
    std::vector<juce::String> staffBars;

    // The violin has nothing in bar 3 and so no staff bar there, yet bar 4 starts at 2816 and not
    // at 2048: the start comes from the score's bars, not from adding up staff bars.
    for (const auto& child : staff (2).tree.getChildWithName (Staff::STAFFBARLIST))
        staffBars.push_back (child[StaffBar::barId].toString() + ":" + child[StaffBar::length].toString() + "@" + child[StaffBar::globalPos].toString());

    EXPECT_EQ (staffBars, (std::vector<juce::String> { "1:1024@0", "2:1024@1024", "4:768@2816" }));

    // The violin's phantom note comes after its written notes.
    std::vector<juce::String> violin;

    for (const auto& note : notes (2))
        violin.push_back ((note.isPhantom() ? "phantom " : "written ") + juce::String (note.getPitch()));

    EXPECT_EQ (violin, (std::vector<juce::String> { "written 55", "written 57", "phantom 60" }));
}

TEST_F (ScoreLoaderTest, TitlesAndMeters)
{
    // The titles are JSON source, quotes included, so a double backslash here reaches the loader
    // as one. The .sib ending is cut at the very end of the title, in capitals or not. One
    // backslash directly before an apostrophe is dropped: Back\slash\\'s becomes Back\slash\'s,
    // and the one before "slash" stays. A number becomes its text, while null and an object give
    // an empty title.
    const struct
    {
        const char* title;
        const char* expected;
    } titles[] = {
        { R"("Suite No.1.SIB")", "Suite No.1" },
        { R"("Quartet.sib")", "Quartet" },
        { R"("Mixed.SiB")", "Mixed" },
        { R"("x.sibx")", "x.sibx" },
        { R"(".sib")", "" },
        { R"("O\\'Neill.sib")", "O'Neill" },
        { R"("Back\\slash\\\\'s.sib")", "Back\\slash\\'s" },
        { "null", "" },
        { "12", "12" },
        { "{}", "" },
    };

    for (const auto& t : titles)
    {
        ASSERT_TRUE (load (json (R"({"soundSet": "default", "title": )" + juce::String (t.title) + "}")));
        EXPECT_EQ (score.title, t.expected) << t.title;
    }

    // nullptr means that the bar must have no meter property, rather than an empty one. Blanks
    // around the numbers are dropped, and both numbers must be above zero: "3/0" and "-3/4" give
    // no meter.
    const struct
    {
        const char* meter;
        const char* expected;
    } meters[] = {
        { "3/4", "3/4" }, { "6/8", "6/8" }, { " 5 / 8", "5/8" }, { "0/4", nullptr }, { "/4", nullptr },
        { "4", nullptr }, { "3/0", nullptr }, { "-3/4", nullptr }, { "", nullptr },
    };

    for (const auto& m : meters)
    {
        ASSERT_TRUE (load (json (R"({"soundSet": "default", "barList": [{"barNumber": 1, "length": 768, "meter": ")" + juce::String (m.meter) + "\"}]}")));
        const Bar bar (score.getBar (1));
        // A meter that cannot be used costs the bar its meter but not its place in the list.
        ASSERT_TRUE (bar.tree.isValid());

        if (m.expected == nullptr)
        {
            EXPECT_FALSE (bar.tree.hasProperty (Bar::meter)) << m.meter;
        }
        else
        {
            EXPECT_EQ (bar.tree[Bar::meter].toString(), m.expected) << m.meter;
        }
    }
}

TEST_F (ScoreLoaderTest, PhantomNotesFromNoteCommands)
{
    // A note opens at the first note-on of its pitch and closes at the next command of that pitch
    // whose velocity is 0 or below or not given. In the second case the note-on at 256 changes
    // nothing: the note runs from 0 to 512 with velocity 100. Notes that never close are dropped.
    const struct
    {
        const char* name;
        std::vector<Command> commands;
        // Durations follow the bars' length, not their meter: 3,0 to 5,0 is 1024 + 1024 = 2048
        // ticks, although 3/4 would suggest 768 for bar 4.
        std::vector<juce::String> expected;
        // These entries give bar, pos, pitch and vel as members instead of a command text, and
        // pair up by the same rules. From 2,0 to 3,0 makes 1024 ticks; the entries 7 and null are
        // passed over.
        const char* wings = "[]";
    } cases[] = {
        { "a note-on and its note-off", { { 2, 0, "~N60,100" }, { 2, 512, "~N60,0" } }, { "2,0+512 p60 v100 [2,0,512]" } },
        { "a second note-on is ignored",
          { { 1, 0, "~N60,100" }, { 1, 256, "~N60,90" }, { 1, 512, "~N60,0" } },
          { "1,0+512 p60 v100 [1,0,512]" } },
        { "a note-on without a note-off", { { 1, 0, "~N60,100" } }, {} },
        { "a note-off without a note-on", { { 1, 0, "~N60,0" }, { 1, 512, "~N61,0" } }, {} },
        { "across bars, whatever the meter text of the bar between",
          { { 3, 0, "~N48,70" }, { 5, 0, "~N48,0" } },
          { "3,0+2048 p48 v70 [3,0,2048]" } },
        { "notes follow in the order in which they close",
          { { 1, 0, "~N60,100" }, { 1, 128, "~N64,90" }, { 1, 256, "~N64,0" }, { 1, 512, "~N60,0" } },
          { "1,128+128 p64 v90 [1,128,128]", "1,0+512 p60 v100 [1,0,512]" } },
        { "a pitch played again after its note-off",
          { { 1, 0, "~N60,100" }, { 1, 256, "~N60,0" }, { 1, 512, "~N60,80" }, { 1, 768, "~N60,0" } },
          { "1,0+256 p60 v100 [1,0,256]", "1,512+256 p60 v80 [1,512,256]" } },
        { "a negative velocity ends a note, a text without a value is a note-off",
          { { 1, 0, "~N60,100" }, { 1, 128, "~N60,-5" }, { 1, 256, "~N62,20" }, { 1, 384, "~N62," } },
          { "1,0+128 p60 v100 [1,0,128]", "1,256+128 p62 v20 [1,256,128]" } },
        { "blanks around the numbers", { { 1, 0, "~N 60 , 100" }, { 1, 64, "~N60, 0" } }, { "1,0+64 p60 v100 [1,0,64]" } },
        { "note commands found after the last bar",
          {},
          { "2,0+1024 p67 v90 [2,0,1024]" },
          R"([{"bar": 2, "pos": 0, "pitch": 67, "vel": 90}, {"bar": 3, "pos": 0, "pitch": 67, "vel": 0}, 7, null])" },
        { "a note that ends in a bar the score does not have",
          {},
          {},
          R"([{"bar": 2, "pos": 0, "pitch": 67, "vel": 90}, {"bar": 9, "pos": 0, "pitch": 67, "vel": 0}])" },
        { "a note that would end before it starts",
          {},
          {},
          R"([{"bar": 3, "pos": 0, "pitch": 67, "vel": 90}, {"bar": 2, "pos": 0, "pitch": 67, "vel": 0}])" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (load (replyWithCommands (c.commands, "default", c.wings)));
        EXPECT_EQ (phantomNotes(), c.expected);
        EXPECT_TRUE (curveNodes (1).empty()) << "note commands make no nodes";
    }
}

TEST_F (ScoreLoaderTest, CurveNodesFromControllerAndPitchBendCommands)
{
    // The number after C names the controller and the one after the comma is the value. A ramp
    // needs a text that begins with ~- directly before the letter, so "x~-C7,1" and "~--C7,2" are
    // jumps. Where several letters occur C decides: "~NBC3,9" is controller 3 with value 9.
    const struct
    {
        const char* name;
        // The sound set decides the scale of pitch bend: ~B0,64 gives 64 with "default" but 512
        // with "NotePerformer". The comparison minds capitals, so "noteperformer" keeps 64.
        const char* soundSet;
        // Commands reach the loader in this order within a bar. Controller 7 comes at 512 before
        // 256 and its nodes still end up sorted by place, while the curves stay in the order met,
        // 11 before 7. Two commands at 1,0 leave one node with the later value and type.
        std::vector<Command> commands;
        std::vector<juce::String> expected;
    } cases[] = {
        { "a jump", "default", { { 1, 256, "~C7,64" } }, { "7@1,256=64/1" } },
        { "a ramp", "default", { { 1, 256, "~-C7,64" } }, { "7@1,256=64/2" } },
        { "a ramp only after exactly ~-", "default", { { 1, 0, "x~-C7,1" }, { 1, 64, "~--C7,2" } }, { "7@1,0=1/1", "7@1,64=2/1" } },
        { "blanks around the controller number", "default", { { 2, 0, "~C 11 ,5" } }, { "11@2,0=5/1" } },
        { "pitch bend on the 7-bit scale", "default", { { 1, 0, "~B0,64" }, { 1, 512, "~-B0,100" } }, { "-2@1,0=64/1", "-2@1,512=100/2" } },
        { "pitch bend through NotePerformer", "NotePerformer", { { 1, 0, "~B0,64" }, { 1, 512, "~-B126,71" } }, { "-2@1,0=512/1", "-2@1,512=1023/2" } },
        { "a sound set named otherwise is not NotePerformer", "noteperformer", { { 1, 0, "~B0,64" } }, { "-2@1,0=64/1" } },
        { "C anywhere wins over B and N", "default", { { 1, 0, "~NBC3,9" } }, { "3@1,0=9/1" } },
        { "a second command at one place updates the node", "default", { { 1, 0, "~C7,64" }, { 1, 0, "~-C7,90" } }, { "7@1,0=90/2" } },
        { "curves in the order first met, nodes in place order", "default",
          { { 1, 0, "~C11,1" }, { 1, 512, "~C7,2" }, { 1, 256, "~C7,1" }, { 2, 0, "~C11,4" } },
          { "11@1,0=1/1", "11@2,0=4/1", "7@1,256=1/1", "7@1,512=2/1" } },
        { "texts that are no command", "default", { { 1, 0, "~X5,3" }, { 1, 0, "" }, { 1, 0, "~" }, { 1, 0, "~5,3" } }, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (load (replyWithCommands (c.commands, c.soundSet)));
        EXPECT_EQ (curveNodes (1), c.expected);
        EXPECT_TRUE (phantomNotes().empty());
    }
}

TEST_F (ScoreLoaderTest, WingNodes)
{
    // "B" gives controller -2 and an empty id gives -1. A val of -1, or a wing that is no object,
    // counts as no wing node. Of the type letters, R makes a ramp, J a jump and "?" none.
    ASSERT_TRUE (load (json (R"({"soundSet": "default", "barList": [{"barNumber": 1, "length": 1024}],
        "staffList": [{"header": {"staffNum": 3}, "wingPairList": [
            {"controlId": "7", "leftWing": {"val": 20, "ticksDist": 300, "barNum": 1, "pos": 0},
                               "rightWing": {"val": 90, "ticksDist": 40, "barNum": 5, "pos": 256, "type": "R"}},
            {"controlId": "B", "leftWing": {"val": -1}, "rightWing": {"val": 64, "type": "J"}},
            {"controlId": "", "leftWing": 5, "rightWing": {"val": 1, "type": "?"}},
            "not a pair",
            {"controlId": "7", "leftWing": {"val": 99}, "rightWing": {"val": 98}},
            {"controlId": "11", "leftWing": {"val": 5}, "rightWing": {"val": 6}},
            {"controlId": "11", "leftWing": {"val": -1}, "rightWing": null}
        ]}]})")));

    const auto s = staff (3);
    const auto left7 = s.getLeftWingNode (7);
    ASSERT_TRUE (left7.has_value());
    EXPECT_EQ (left7->getDist(), 300);
    EXPECT_EQ (left7->getValue(), 20);
    EXPECT_EQ (left7->getType(), Node::Type::none);

    const auto right7 = s.getRightWingNode (7);
    ASSERT_TRUE (right7.has_value());
    // The score has only bar 1; the right wing's place is kept as the reply gives it.
    EXPECT_EQ (right7->getPoser().toString(), "5,256");
    EXPECT_EQ (right7->getType(), Node::Type::ramp);

    EXPECT_FALSE (s.getLeftWingNode (-2).has_value()) << "a value of -1 means no wing node";
    ASSERT_TRUE (s.getRightWingNode (-2).has_value()) << "\"B\" travels as the byte 254";
    EXPECT_EQ (s.getRightWingNode (-2)->getType(), Node::Type::jump);

    EXPECT_FALSE (s.getLeftWingNode (-1).has_value());
    ASSERT_TRUE (s.getRightWingNode (-1).has_value()) << "an empty controller id gives -1";
    EXPECT_EQ (s.getRightWingNode (-1)->getType(), Node::Type::none);

    // A controller's first wing node on each side stays the one in use; a repeated pair is
    // kept behind it, and a pair without one removes the first.
    EXPECT_EQ (s.getRightWingNode (7)->getValue(), 90);
    // The last pair for controller 11 has no wing on either side, so it takes away the 5 and the 6
    // that the pair before it added.
    EXPECT_FALSE (s.getLeftWingNode (11).has_value());
    EXPECT_FALSE (s.getRightWingNode (11).has_value());
    // On the left, 20 and 99 for controller 7 remain. On the right, 90 and 98 for 7, 64 for -2 and
    // 1 for -1 remain, which makes 4.
    EXPECT_EQ (s.tree.getChildWithName (Staff::LEFTWINGNODELIST).getNumChildren(), 2);
    EXPECT_EQ (s.tree.getChildWithName (Staff::RIGHTWINGNODELIST).getNumChildren(), 4);
}

// The loader does what the staff's own operations do: add, add, remove leaves the second node.
TEST_F (ScoreLoaderTest, AWingAddedTwiceThenRemovedLeavesTheSecond)
{
    ASSERT_TRUE (load (json (R"({"soundSet": "default", "barList": [{"barNumber": 1, "length": 1024}],
        "staffList": [{"header": {"staffNum": 3}, "wingPairList": [
            {"controlId": "7", "leftWing": {"val": 20}, "rightWing": {"val": 30}},
            {"controlId": "7", "leftWing": {"val": 21}, "rightWing": {"val": 31}},
            {"controlId": "7", "leftWing": {"val": -1}, "rightWing": {"val": -1}}
        ]}]})")));

    // A staff outside the score goes through the same steps by hand and is the model for what the
    // loader must give.
    auto expected = Staff (juce::ValueTree (Staff::STAFF));
    for (const int value : { 20, 21 })
    {
        // setProperty returns the tree, so the node is built in place. The right values are 10
        // higher, 30 and 31, to match the reply.
        expected.addLeftWingNode (7, juce::ValueTree (Node::NODE).setProperty (Node::val, value, nullptr));
        expected.addRightWingNode (7, juce::ValueTree (Node::NODE).setProperty (Node::val, value + 10, nullptr));
    }
    expected.removeLeftWingNode (7);
    expected.removeRightWingNode (7);

    const auto s = staff (3);
    ASSERT_TRUE (s.getLeftWingNode (7).has_value());
    ASSERT_TRUE (s.getRightWingNode (7).has_value());
    EXPECT_EQ (s.getLeftWingNode (7)->getValue(), expected.getLeftWingNode (7)->getValue());
    EXPECT_EQ (s.getRightWingNode (7)->getValue(), expected.getRightWingNode (7)->getValue());
    // The checks above only compare the loader with Staff. This one pins the value itself, the
    // second node's 21 and not the first's 20.
    EXPECT_EQ (s.getLeftWingNode (7)->getValue(), 21);
}

TEST_F (ScoreLoaderTest, StaffTypeOfAudioStaves)
{
    ASSERT_TRUE (loadFixture ("score-audio.json"));

    const struct
    {
        int staffId;
        const char* type;
    } cases[] = { { 1, "Audio" }, { 2, "Audio" }, { 3, "Midi" }, { 4, "Midi" } };

    for (const auto& c : cases)
        EXPECT_EQ (staff (c.staffId).tree[Staff::staffType].toString(), c.type) << "staff " << c.staffId;

    ASSERT_TRUE (staff (1).findAudioStaffData().has_value()) << "the audio file comes with the staff metadata";
}

TEST_F (ScoreLoaderTest, RefreshKeepsTheViewAndRebuildsTheRest)
{
    ASSERT_TRUE (loadFixture ("score-small.json"));
    // The second reply is loaded over the first one's result. It must replace the notes, while the
    // active region and the editor's state stay as the full load set them.
    ASSERT_TRUE (loadFixture ("undo-reply.json", DecodeMode::refresh));

    EXPECT_EQ (score.tree[Score::activeRegion].toString(), "2,0|3,768") << "the reply's region 1..4 is not applied";
    auto editor = keyEditorState();
    EXPECT_EQ (editor.tree[KeyEditorState::windowState].toString(), "120 80 1200 700");
    EXPECT_EQ (editor.tree[KeyEditorState::activeTool].toString(), "Phantom");
    EXPECT_EQ (editor.getOrCreateCameraState().getScrollX(), 2048);

    // The undone phantom note and playback override are gone; everything else is as before.
    std::vector<int> violinPitches;

    for (const auto& note : notes (2))
        violinPitches.push_back (note.getPitch());

    EXPECT_EQ (violinPitches, (std::vector<int> { 55, 57 }));
    // Index 2 is the chord's middle note, pitch 76 at 1,512, which carries a velocity of 90 after
    // the full load, as WrittenNotes shows. Only the override goes; the note stays, so the count
    // is still 9.
    EXPECT_FALSE (static_cast<bool> (notes (1)[2].tree[Note::useSoundVel]));
    EXPECT_EQ (notes (1).size(), 9u);
    EXPECT_EQ (score.getBarList().getNumChildren(), 4);
    EXPECT_EQ (score.getOrCreateHitPointList().tree.getNumChildren(), 2);
    EXPECT_EQ (curveNodes (2).size(), 3u);
}

TEST_F (ScoreLoaderTest, AFullLoadDoesNotCarryTheKeyEditorStateOver)
{
    ASSERT_TRUE (loadFixture ("score-small.json"));

    // The editor holds these trees; they must stay the ones the score uses.
    const auto editor = keyEditorState().tree;
    const auto camera = keyEditorState().getOrCreateCameraState().tree;
    const auto snap = keyEditorState().getOrCreateSnapSettings();

    // A refresh without metadata keeps the state; a full load of a score without any empties it.
    ASSERT_TRUE (loadFixture ("score-noteperformer.json", DecodeMode::refresh));
    EXPECT_EQ (editor[KeyEditorState::windowState].toString(), "120 80 1200 700");

    ASSERT_TRUE (loadFixture ("score-noteperformer.json"));
    // == on a ValueTree asks whether both handles share one node, not whether the contents agree.
    // The loader must therefore empty these nodes in place, or an editor holding the old ones
    // would see no more changes.
    EXPECT_EQ (keyEditorState().tree, editor);
    EXPECT_EQ (keyEditorState().getOrCreateCameraState().tree, camera);
    EXPECT_EQ (keyEditorState().getOrCreateSnapSettings(), snap);

    // Emptying also sets defaults: placement, zoom and camera properties are removed, while the
    // tool, openNearMouse and the snap settings get fixed values.
    EXPECT_FALSE (editor.hasProperty (KeyEditorState::windowState)) << "without a placement the window opens at the mouse";
    EXPECT_FALSE (editor.hasProperty (KeyEditorState::globalVerticalZoom));
    EXPECT_EQ (editor[KeyEditorState::activeTool].toString(), "Pointer");
    EXPECT_TRUE (static_cast<bool> (editor[KeyEditorState::openNearMouse]));
    EXPECT_EQ (camera.getNumProperties(), 0);
    EXPECT_FALSE (static_cast<bool> (snap[SnapSettings::enabled]));
    EXPECT_EQ (snap[SnapSettings::quantizeValue].toString(), "Sixteenth");

    // A score with its own metadata brings it back.
    ASSERT_TRUE (loadFixture ("score-small.json"));
    EXPECT_EQ (editor[KeyEditorState::windowState].toString(), "120 80 1200 700");
}

TEST_F (ScoreLoaderTest, NotePerformerSetsThePlayLineDelay)
{
    ASSERT_TRUE (loadFixture ("score-noteperformer.json"));
    EXPECT_EQ (score.getOrCreateSoundSet().tree[SoundSet::name].toString(), "NotePerformer");
    // The delay lives in the transport and not in the score, so a load must set it for other sound
    // sets too. Otherwise the 1000 ms of this score would stay in force for the next one.
    EXPECT_EQ (static_cast<int> (noxara.transport.tree[Transport::playLineDelayMillis]), 1000);
    EXPECT_EQ (score.title, "Bend study");

    ASSERT_TRUE (loadFixture ("score-small.json", DecodeMode::refresh));
    EXPECT_EQ (static_cast<int> (noxara.transport.tree[Transport::playLineDelayMillis]), 0) << "in refresh mode too";
}

TEST_F (ScoreLoaderTest, MalformedRepliesLoadWhatIsValid)
{
    // Bar number 2.9 must become 2, since the note placed in bar "2" is kept. Staves whose header
    // is a text or is not there are dropped, as are staff bars for bars that the score does not
    // have, together with their notes and commands.
    const struct
    {
        const char* name;
        const char* reply;
        // What must be left in the score after the load; notes counts written and phantom ones
        // together, over all staves.
        int bars, staves, notes;
    } cases[] = {
        { "members of the wrong type",
          R"({"soundSet": "default", "title": [], "lastPoser": 5, "barList": {"1": 2}, "activeRegion": "1..4",
              "tempoCurve": [], "hitPointList": "[{\"bar\": 1}]", "staffList": "staves", "scoreMetadata": 12})",
          0, 0, 0 },
        { "entries that are not objects",
          R"({"soundSet": "default", "barList": [1, "two", null, [], {"barNumber": 1, "length": 1024}],
              "staffList": [3, null, {"header": "Flute"}, {"staffBarList": []},
                  {"header": {"staffNum": 1}, "wingPairList": [1], "staffBarList": [2, {"barNumber": 1,
                      "potList": [null, {"position": 0, "duration": 256, "noteList": [7, {"pitch": 60}, "x"]}],
                      "commandList": [9, {"position": 0}, {"text": 5}]}], "commandNotesWings": [false]}]})",
          1, 1, 1 },
        { "numbers written as texts and as fractions",
          R"({"soundSet": "default", "barList": [{"barNumber": "1", "length": "1024 ticks"}, {"barNumber": 2.9, "length": 768.7}],
              "staffList": [{"header": {"staffNum": "4"}, "staffBarList": [{"barNumber": "2",
                  "potList": [{"position": "256", "duration": 128.5, "noteList": [{"pitch": "61.5"}]}]}]}]})",
          2, 1, 1 },
        { "content in bars the score does not have",
          R"({"soundSet": "default", "barList": [{"barNumber": 1, "length": 1024}],
              "hitPointList": [{"bar": 2}, {"bar": 1}],
              "staffList": [{"header": {"staffNum": 1}, "staffBarList": [
                  {"barNumber": 7, "potList": [{"position": 0, "duration": 256, "noteList": [{"pitch": 60}]}],
                   "commandList": [{"position": 0, "text": "~C7,64"}, {"position": 0, "text": "~N60,100"}]},
                  {"barNumber": 1, "potList": [{"position": 0, "duration": 256, "noteList": [{"pitch": 62}]}]}]}]})",
          1, 1, 1 },
        { "bars out of order and repeated",
          R"({"soundSet": "default", "barList": [{"barNumber": 3, "length": 768}, {"barNumber": 1, "length": 1024},
              {"barNumber": 2, "length": 512}, {"barNumber": 1, "length": 256, "meter": "1/4"}]})",
          3, 0, 0 },
        { "huge numbers",
          R"({"soundSet": "default", "lastPoser": {"bar": 1e300, "pos": -1e300},
              "barList": [{"barNumber": 1, "length": 2147483647}, {"barNumber": 2, "length": 2147483647},
                  {"barNumber": 3, "length": 1e300}, {"barNumber": 4, "length": 9223372036854775807},
                  {"barNumber": 5, "length": -3000000000}],
              "activeRegion": {"barFrom": -1e300, "barTo": 1e300},
              "hitPointList": [{"bar": 1, "position": 1e300, "time": -1e300, "id": 1e300}],
              "staffList": [{"header": {"staffNum": 1e300}, "staffBarList": [{"barNumber": 1,
                  "potList": [{"potNum": 1e300, "position": 2147483647, "duration": -1e300,
                      "noteList": [{"pitch": 1e300, "originalVelocity": 1e300, "originalDuration": -1e300, "originalDeltaSr": 1e300,
                                    "tupletLeftNumber": 1e300, "tupletRightNumber": 0}]}],
                  "commandList": [{"position": 2147483647, "text": "~N99999999999999999999,99999999999999999999"},
                                  {"position": 0, "text": "~C99999999999999999999,-99999999999999999999"},
                                  {"position": 0, "text": "~-B99999999999,99999999999"}]}],
                  "commandNotesWings": [{"bar": 1, "pos": -2147483648, "pitch": -1, "vel": 0}]}]})",
          2, 1, 1 },
        { "garbage command texts",
          R"({"soundSet": "NotePerformer", "barList": [{"barNumber": 1, "length": 1024}],
              "staffList": [{"header": {"staffNum": 1, "staffMetadata": "{not json"}, "staffBarList": [{"barNumber": 1, "commandList": [
                  {"position": 0, "text": ""}, {"position": 0, "text": "~"}, {"position": 0, "text": "~N"}, {"position": 0, "text": "~C,"},
                  {"position": 0, "text": "~B"}, {"position": 0, "text": ",,,"}, {"position": 0, "text": "CBN"}]}]}]})",
          1, 1, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto reply = json (c.reply);
        ASSERT_TRUE (reply.isObject());

        // Both modes run on the same score without clearing it, so the exact counts also prove
        // that nothing from the case or mode before is left over.
        for (const auto mode : { DecodeMode::full, DecodeMode::refresh })
        {
            bool loaded = false;
            EXPECT_NO_THROW (loaded = load (reply, mode));
            EXPECT_TRUE (loaded);
            EXPECT_EQ (score.getBarList().getNumChildren(), c.bars);
            EXPECT_EQ (score.getStaffList().getNumChildren(), c.staves);
            int noteCount = 0;

            for (const auto& s : score.getStaffList())
                noteCount += s.getChildWithName (Staff::NOTELIST).getNumChildren();

            EXPECT_EQ (noteCount, c.notes);
            expectConsistent();
        }
    }

    // The bars of the out-of-order case: sorted, the later of two repeated bars wins.
    ASSERT_TRUE (load (json (cases[4].reply)));
    // The case was picked by its place in the table, so one added before it would change what is
    // tested here. Bar 1 takes length 256 and meter 1/4 from its second entry, which puts the next
    // starts at 256 and 256 + 512 = 768. Bars 2 and 3 have no meter, hence the trailing blanks.
    std::vector<juce::String> bars;

    for (const auto& child : score.getBarList())
        bars.push_back (child[Bar::id].toString() + ":" + child[Bar::length].toString() + "@" + child[Bar::globalPos].toString()
                        + " " + child[Bar::meter].toString());

    EXPECT_EQ (bars, (std::vector<juce::String> { "1:256@0 1/4", "2:512@256 ", "3:768@768 " }));
}

TEST_F (ScoreLoaderTest, GeneratedScoresLoadWhole)
{
    // The second round loads over the first round's score, so anything left of the default score
    // would spoil its counts.
    for (const auto notePerformer : { false, true })
    {
        SCOPED_TRACE (notePerformer ? "NotePerformer" : "default");
        quill::test::ScoreDataGenerator::Params params;
        params.staves = 6;
        params.bars = 72;
        params.seed = 7;
        params.notePerformer = notePerformer;
        // The generator returns the reply together with its own counts, which the totals from the
        // tree must match.
        const auto generated = quill::test::ScoreDataGenerator::generate (params);
        const auto& counts = generated.counts;

        ASSERT_TRUE (load (json (generated.json)));
        expectConsistent();

        EXPECT_EQ (score.getBarList().getNumChildren(), counts.bars);
        EXPECT_EQ (score.getTotalTicks(), counts.totalTicks);
        EXPECT_EQ (score.getStaffList().getNumChildren(), counts.staves);
        EXPECT_EQ (score.getOrCreateTempoCurve().getOrCreateCoreSt().getNumChildren(), counts.tempoPoints);
        EXPECT_EQ (score.getOrCreateHitPointList().tree.getNumChildren(), counts.hitPoints);

        int written = 0, overridden = 0, tuplets = 0, phantom = 0, staffBars = 0, curves = 0, nodes = 0;

        for (const auto& s : score.getStaffList())
        {
            staffBars += s.getChildWithName (Staff::STAFFBARLIST).getNumChildren();

            for (const auto& curve : s.getChildWithName (Staff::CURVELIST))
                ++curves, nodes += curve.getNumChildren();

            for (const auto& child : s.getChildWithName (Staff::NOTELIST))
            {
                const Note note (child);
                written += note.isWritten() ? 1 : 0;
                phantom += note.isPhantom() ? 1 : 0;
                // A note can count in several totals: a tuplet note with its own velocity is
                // written, overridden and tuplet at once.
                overridden += static_cast<bool> (child[Note::useSoundVel]) ? 1 : 0;
                tuplets += static_cast<bool> (child[Note::hasTuplet]) ? 1 : 0;
            }
        }

        EXPECT_EQ (written, counts.writtenNotes);
        EXPECT_EQ (overridden, counts.overriddenNotes);
        EXPECT_EQ (tuplets, counts.tupletNotes);
        EXPECT_EQ (phantom, counts.phantomNotes);
        EXPECT_EQ (staffBars, counts.staffBars);
        EXPECT_EQ (curves, counts.curves);
        EXPECT_EQ (nodes, counts.curveNodes);

        // Both modes rebuild from scratch: loading again, in either mode, gives the same tree.
        const auto once = score.tree.toXmlString();
        ASSERT_TRUE (load (json (generated.json), DecodeMode::refresh));
        // The XML covers the whole tree with its order, so a node moved or a property added by the
        // second load would show. Refresh can match here because it keeps the region and editor
        // state that a full load of the same reply has just set.
        EXPECT_EQ (score.tree.toXmlString(), once);
        ASSERT_TRUE (load (json (generated.json)));
        EXPECT_EQ (score.tree.toXmlString(), once);
    }
}
} // namespace
} // namespace codecs_score_loader_test
} // namespace
} // namespace nox::score::io
