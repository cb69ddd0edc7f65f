// Each sample score fetched through the real main-tool script in the stand-in, sent as JSON
// text and decoded by the application's score loader: the decoded score must be the score
// the description describes.
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/model/Bar.h"
#include "products/nox/model/Curve2.h"
#include "products/nox/model/CurvePoint.h"
#include "products/nox/model/HitPoint.h"
#include "products/nox/model/Note.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/SoundSet.h"
#include "products/nox/model/TrackStyleOverrides.h"
#include "standin/score/ScoreDescriptionLoader.h"
#include "support/FakeNoxara.h"
#include "support/NoxaraStandin.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
namespace noxara_round_trip_test
{
namespace
{
using quill::test::NoxaraStandin;
using standin::ScoreModel;

// Builds one line of text per written note in the same format as loadedNotes(), so that a mismatch
// shows up as readable strings. A change to either format has to be made in both. The staff number
// counts from 1.
juce::StringArray expectedNotes (const ScoreModel& model, int staffNumber)
{
    juce::StringArray lines;
    const auto& staff = model.staves[(size_t) staffNumber - 1];
    for (int b = 1; b <= (int) staff.bars.size(); ++b)
    {
        // Starts again in each bar and counts rests too: a rest adds no line, but the note after
        // it gets the next number.
        int potNum = 0;
        for (auto& object : staff.bars[(size_t) b - 1].objects)
        {
            if (object->kind != ScoreModel::Kind::noteRest)
                continue;
            ++potNum;
            // Nested tuplets multiply to one ratio: 3/2 inside 5/4 gives 15/8.
            int left = 1, right = 1;
            for (auto t = object->tuplet; t != nullptr; t = t->parent)
            {
                left *= t->left;
                right *= t->right;
            }
            for (size_t i = 0; i < object->notes.size(); ++i)
            {
                const auto& n = *object->notes[i];
                // A ratio of 1/1 means no tuplet and is written as 0/0, which is what
                // loadedNotes() writes for a note without one. A playback value that is not in use
                // becomes -1, whatever number is stored with it.
                lines.add (juce::String::formatted ("W %d:%d dur %d pitch %d pot %d index %d tuplet %d/%d vel %d dur %d delta %d",
                                                    b, object->position, object->duration, n.pitch, potNum, (int) i,
                                                    left == 1 && right == 1 ? 0 : left, left == 1 && right == 1 ? 0 : right,
                                                    n.useOriginalVelocity ? n.originalVelocity : -1,
                                                    n.useOriginalDuration ? n.originalDuration : -1,
                                                    n.useOriginalDeltaSr ? n.originalDeltaSr : -1));
            }
        }
    }
    return lines;
}

juce::StringArray loadedNotes (nox::Staff staff)
{
    juce::StringArray lines;
    for (const auto& tree : staff.getNoteListSt())
    {
        nox::Note note (tree);
        // Phantom notes have no chord, tuplet or playback values to compare, so they get the short
        // "P" line that expectedCommands() writes.
        if (note.isPhantom())
        {
            lines.add (juce::String::formatted ("P %d:%d dur %d pitch %d vel %d", note.getBarId(), note.getPos(), note.getDur(),
                                                note.getPitch(), (int) tree[nox::Note::vel]));
            continue;
        }
        // The ratio is read only when the note says it has a tuplet; otherwise 0/0 stands for
        // none, as on the expected side.
        const bool tuplet = tree[nox::Note::hasTuplet];
        lines.add (juce::String::formatted ("W %d:%d dur %d pitch %d pot %d index %d tuplet %d/%d vel %d dur %d delta %d",
                                            note.getBarId(), note.getPos(), note.getDur(), note.getPitch(),
                                            (int) tree[nox::Note::potNum], (int) tree[nox::Note::index],
                                            tuplet ? (int) tree[nox::Note::tupletLeftNumber] : 0,
                                            tuplet ? (int) tree[nox::Note::tupletRightNumber] : 0,
                                            (bool) tree[nox::Note::useSoundVel] ? (int) tree[nox::Note::soundVel] : -1,
                                            (bool) tree[nox::Note::useSoundDur] ? (int) tree[nox::Note::soundDur] : -1,
                                            (bool) tree[nox::Note::useSoundDelta] ? (int) tree[nox::Note::soundDelta] : -1));
    }
    return lines;
}

// Phantom notes from the description's note-on / note-off texts, and controller nodes.
void expectedCommands (const ScoreModel& model, int staffNumber, juce::StringArray& phantoms, juce::StringArray& nodes)
{
    // Together with `starts` this remembers the latest note-on of each pitch until its note-off
    // comes. The global start gives the length, while `starts` keeps bar, position and velocity
    // for the line.
    std::map<int, std::pair<int, int>> open; // pitch -> (global start, velocity)
    std::map<int, std::tuple<int, int, int>> starts;
    const auto& staff = model.staves[(size_t) staffNumber - 1];
    for (int b = 1; b <= (int) staff.bars.size(); ++b)
        for (auto& object : staff.bars[(size_t) b - 1].objects)
        {
            if (object->kind != ScoreModel::Kind::text)
                continue;
            // Strips the style codes, so that the tests on the first characters below see "~N" or
            // "~C".
            const auto text = ScoreModel::plainText (object->text);
            if (text.startsWith ("~N"))
            {
                // getIntValue() stops at the first character that is no digit: "~N60,100" gives
                // pitch 60 here and velocity 100 from behind the comma.
                const auto pitch = text.substring (2).getIntValue();
                const auto vel = text.fromFirstOccurrenceOf (",", false, false).getIntValue();
                // Counted over the whole score, so that lengths work across bar lines: a note-on
                // at 960 of a 1024-tick bar and a note-off at 192 of the next are 256 ticks apart.
                const auto at = (int) model.toGlobalTicks (b, object->position);
                // One statement fills both maps: the assignment to open[pitch] returns the stored
                // pair, whose second member is the velocity. Velocity 0 is the note-off and
                // completes the line, so phantom notes are listed in the order in which they end.
                if (vel > 0)
                    starts[pitch] = { b, object->position, (open[pitch] = { at, vel }).second };
                else
                    phantoms.add (juce::String::formatted ("P %d:%d dur %d pitch %d vel %d", std::get<0> (starts[pitch]),
                                                           std::get<1> (starts[pitch]), at - open[pitch].first, pitch,
                                                           std::get<2> (starts[pitch])));
            }
            else if (text.startsWith ("~C") || text.startsWith ("~-C"))
                nodes.add (juce::String::formatted ("cc %d %d:%d val %d %s", text.fromFirstOccurrenceOf ("C", false, false).getIntValue(),
                                                    b, object->position, text.fromFirstOccurrenceOf (",", false, false).getIntValue(),
                                                    text.startsWith ("~-") ? "ramp" : "jump"));
        }
}

// Lists one curve after the other, whereas expectedCommands() goes through the staff by position;
// the two lists agree as long as the nodes of different controllers do not interleave. Node type 2
// is a ramp, which the score writes as "~-C". Inner texts "~.C" are no nodes and appear in neither
// list.
juce::StringArray loadedNodes (nox::Staff staff)
{
    juce::StringArray lines;
    for (const auto& curve : staff.tree.getChildWithName (nox::Staff::CURVELIST))
        for (const auto& node : curve)
            lines.add (juce::String::formatted ("cc %d %d:%d val %d %s", (int) curve[nox::Curve::controlNum], (int) node[nox::Node::barId],
                                                (int) node[nox::Node::pos], (int) node[nox::Node::val],
                                                (int) node[nox::Node::nodeType] == 2 ? "ramp" : "jump"));
    return lines;
}

struct Loaded
{
    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    // Supplies the transport that the loader is constructed with, and stays alive beside the score
    // until the test ends.
    quill::test::FakeNoxara noxara;
};

// Fetches a sample's score as the application does and decodes the reply's JSON text.
void fetchAndLoad (const juce::String& sample, ScoreModel& model, Loaded& loaded, bool includeTempoCurve = true)
{
    // The results go out through the references because gtest's ASSERT macros need a function that
    // returns void. A failed ASSERT leaves only this function, not the test that called it.
    juce::String error;
    ASSERT_TRUE (standin::ScoreDescriptionLoader::loadFile (NoxaraStandin::sample (sample), model, error)) << error;
    NoxaraStandin standin;
    standin.openSample (sample);
    auto arg = NoxaraStandin::data ("");
    // The property is set only to switch the curve off; in the normal case the argument stays as
    // data() made it.
    if (! includeTempoCurve)
        arg.getDynamicObject()->setProperty ("includeTempoCurve", false);
    const auto reply = standin.call ("retrieveScore", arg);
    ASSERT_TRUE (reply.isObject());
    // Going through text and back makes quotes, apostrophes and number types pass the same JSON
    // encoding as a sent reply, instead of handing the script's objects to the loader directly.
    const auto text = juce::JSON::toString (reply, true);
    ASSERT_TRUE (nox::score::io::ScoreLoader (loaded.score, loaded.noxara.getTransport())
                     .load (juce::JSON::parse (text), nox::score::io::DecodeMode::full));
}

class NoxaraRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P (NoxaraRoundTrip, TheDecodedScoreIsTheDescribedScore)
{
    ScoreModel model;
    Loaded loaded;
    fetchAndLoad (GetParam(), model, loaded);
    auto& score = loaded.score;

    auto expectedTitle = model.fileName.fromLastOccurrenceOf ("/", false, false);
    // The title is the file name without its folder and its last four characters, a dot and a
    // three-letter extension. Without a slash, fromLastOccurrenceOf() returns the whole name.
    EXPECT_EQ (score.title, expectedTitle.dropLastCharacters (4));

    // Has to stop the test on a mismatch, since the loop takes bars from both sides by number.
    // Bars count from 1 in the score and from 0 in the model's vector.
    ASSERT_EQ (score.getBarList().getNumChildren(), model.getBarCount());
    for (int b = 1; b <= model.getBarCount(); ++b)
    {
        nox::Bar bar (score.getBar (b));
        const auto& info = model.bars[(size_t) b - 1];
        EXPECT_EQ (bar.getLength(), info.length) << b;
        // The external number is kept apart from the bar's place in the score; in the lead sheet
        // bar 1 has external number 0.
        EXPECT_EQ ((int) bar.tree[nox::Bar::extNumber], info.externalNumber) << b;
        EXPECT_EQ (bar.getMeter().toString(), juce::String (info.numerator) + "/" + juce::String (info.denominator)) << b;
    }

    // The selected passage: its staves, each with its notes, phantom notes and curve nodes.
    const auto& selection = model.selection;
    ASSERT_EQ (score.getStaffList().getNumChildren(), (int) selection.staves.size());
    for (auto number : selection.staves)
    {
        nox::Staff staff (score.getStaff (number));
        const auto& described = model.staves[(size_t) number - 1];
        EXPECT_EQ (staff.tree[nox::Staff::name].toString(), described.fullName);
        // Mode 0 is muted and 1 half muted; any other mode counts as not muted.
        EXPECT_EQ (staff.getMute(), described.muteMode == 0 ? nox::Staff::Mute::muted
                                    : described.muteMode == 1 ? nox::Staff::Mute::halfMuted
                                                              : nox::Staff::Mute::notMuted);
        auto expected = expectedNotes (model, number);
        juce::StringArray nodes;
        // Phantom lines are appended to the written notes already in `expected`, so the loaded
        // list must also have the written notes first.
        expectedCommands (model, number, expected, nodes);
        EXPECT_EQ (loadedNotes (staff), expected) << "staff " << number;
        EXPECT_EQ (loadedNodes (staff), nodes) << "staff " << number;
    }

    auto hitPoints = score.getOrCreateHitPointList().tree;
    // Both sides are read by the same index below, so the counts must agree first, and the hit
    // points must keep their order.
    ASSERT_EQ (hitPoints.getNumChildren(), (int) model.hitPoints.size());
    for (int i = 0; i < hitPoints.getNumChildren(); ++i)
    {
        EXPECT_EQ ((int) hitPoints.getChild (i)[nox::HitPoint::timeMillis], model.hitPoints[(size_t) i].timeMillis);
        EXPECT_EQ (hitPoints.getChild (i)[nox::HitPoint::label].toString(), model.hitPoints[(size_t) i].label);
    }

    // Tempo texts give marks (their tempo), drawn node texts nodes; hidden "~[t]" nothing.
    juce::StringArray expectedPoints, points;
    for (int b = 1; b <= model.getBarCount(); ++b)
        for (auto& object : model.systemStaff.bars[(size_t) b - 1].objects)
        {
            const auto text = ScoreModel::plainText (object->text);
            // The kind is tested before the text because a line is labelled by its style name and
            // has a length. Its tempo is left out of the string, here and on the loaded side.
            if (object->kind == ScoreModel::Kind::line)
                expectedPoints.add (juce::String::formatted ("M %d:%d %s span %d", b, object->position, object->styleName.toRawUTF8(), object->duration));
            else if (text.startsWith ("~|"))
                expectedPoints.add (juce::String::formatted ("N %d:%d %g", b, object->position, object->tempoBpm));
            else if (text != "~[t]")
                expectedPoints.add (juce::String::formatted ("M %d:%d %s span 0 %g", b, object->position, text.toRawUTF8(), object->tempoBpm));
        }
    int probes = 0;
    for (const auto& tree : score.getOrCreateTempoCurve().getOrCreateCoreSt())
    {
        nox::CurvePoint point (tree);
        const auto type = tree[nox::CurvePoint::type].toString();
        const auto where = juce::String (point.getBarId()) + ":" + juce::String (point.getPos());
        // Probes have no counterpart in the description, so they are only counted and checked
        // after the loop.
        if (type == "P")
            ++probes;
        else if (type == "N")
            points.add ("N " + where + " " + juce::String ((double) tree[nox::CurvePoint::val]));
        else if ((int) tree[nox::CurvePoint::spanDuration] > 0)
            points.add ("M " + where + " " + tree[nox::CurvePoint::label].toString() + " span " + tree[nox::CurvePoint::spanDuration].toString());
        else
            points.add ("M " + where + " " + tree[nox::CurvePoint::label].toString() + " span 0 " + juce::String ((double) tree[nox::CurvePoint::val]));
    }
    // The two lists are gathered in different ways, so both are sorted: the comparison covers
    // content and duplicates but not order.
    points.sort (false);
    expectedPoints.sort (false);
    EXPECT_EQ (points, expectedPoints);
    // A line with a target tempo above 0 changes the tempo along its way. The check works both
    // ways: a sample without such a line must yield no probes at all.
    bool changingLine = false;
    for (auto& bar : model.systemStaff.bars)
        for (auto& object : bar.objects)
            changingLine = changingLine || (object->kind == ScoreModel::Kind::line && object->toBpm > 0.0);
    EXPECT_EQ (probes > 0, changingLine) << "a changing tempo line gives probes";
}

// gtest allows only letters, digits and underscores in these names, so extension and hyphens are
// dropped: "string-quartet.json" runs as "stringquartet".
INSTANTIATE_TEST_SUITE_P (Samples, NoxaraRoundTrip, ::testing::Values ("string-quartet.json", "lead-sheet.json", "piano-piece.json"),
                          [] (const auto& info) { return juce::String (info.param).upToFirstOccurrenceOf (".", false, false).removeCharacters ("-").toStdString(); });

TEST (NoxaraRoundTripDetails, TheQuartetKeepsItsQuotedInitialApostrophesAndSoundSet)
{
    ScoreModel model;
    Loaded loaded;
    fetchAndLoad ("string-quartet.json", model, loaded);
    nox::Staff violin (loaded.score.getStaff (1));
    const auto overrides = violin.getOrCreateStaffMetaData().getChildWithName (nox::TrackStyleOverrides::TRACK_STYLE_OVERRIDES);
    // The initials begin with a quotation mark, which JSON text has to escape; it must come back
    // as part of the value and not end the string early.
    EXPECT_EQ (overrides[nox::TrackStyleOverrides::initials].toString(), "\"V1");
    nox::HitPoint first (loaded.score.getOrCreateHitPointList().tree.getChild (0));
    EXPECT_EQ (first.tree[nox::HitPoint::label].toString(), "Door's slam");

    // The second sample gets its own model and score, so nothing from the quartet can satisfy the
    // checks on the lead sheet.
    ScoreModel leadModel;
    Loaded lead;
    fetchAndLoad ("lead-sheet.json", leadModel, lead);
    EXPECT_EQ (lead.score.title, "Round 'Midnight Blues");
    EXPECT_EQ (lead.score.getOrCreateSoundSet().tree[nox::SoundSet::name].toString(), "NotePerformer");
    EXPECT_EQ ((int) nox::Bar (lead.score.getBar (1)).tree[nox::Bar::extNumber], 0);
}

TEST (NoxaraRoundTripDetails, WithoutTheTempoCurveOnlyTheStartLevelArrives)
{
    ScoreModel model;
    Loaded loaded;
    fetchAndLoad ("string-quartet.json", model, loaded, false);
    auto curve = loaded.score.getOrCreateTempoCurve();
    // No points may arrive, neither marks nor nodes nor probes, yet the start level must still be
    // there for playback to have a tempo. It is a float, hence the tolerance of half a unit around
    // 112.
    EXPECT_EQ (curve.getOrCreateCoreSt().getNumChildren(), 0);
    EXPECT_NEAR (curve.getStartLevel(), 112.0f, 0.5f);
}
} // namespace
} // namespace noxara_round_trip_test
} // namespace
