// The main tool on the whole road in one process: the kernel's host link on this thread, the
// stand-in host's server on its own, running the tool's real score-side script on the string
// quartet sample. Requests are built and sent by the tool itself.
#include "engine/kit/Kit.h"
#include "engine/product/ProductMgr.h"
#include "engine/comm/Comm.h"
#include "products/nox/codecs/ScoreLoader.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/EditCurve.h"
#include "products/nox/core/actions/EraseCurve.h"
#include "products/nox/core/actions/NoteVel.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/core/actions/StoreAllStavesMetaData.h"
#include "products/nox/core/actions/StoreScoreMetadata.h"
#include "products/nox/model/HitPoint.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"
#include "support/NamedRequest.h"
#include "support/NoxaraRoad.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>

namespace nox
{
namespace
{
namespace noxara_road_test
{
namespace
{
using quill::test::NamedRequest;
using quill::test::pumpMessagesFor;
using quill::test::pumpMessagesUntil;

// The road starts with its open option off, and each test fetches the score itself through
// retrieveAndLoad. That leaves room to change what the host has open first, as the pitch bend test
// does.
quill::test::NoxaraRoad::Options roadTestOptionsWithoutOpening()
{
    quill::test::NoxaraRoad::Options options;
    options.open = false;
    return options;
}

struct NoxaraRoadTest : ::testing::Test
{
    juce::var send (WebSocketAction& request) { return road.send (request); }
    juce::var sendDataStr (const juce::String& method, const juce::String& dataStr) { return road.sendDataStr (method, dataStr); }

    // Fetches the selected staves as the tool does on launch (this makes the quartet the
    // working score) and decodes them into the tool's model.
    juce::var retrieveAndLoad()
    {
        // Tests call this a second time after an edit. The model is then decoded from what the
        // host holds, so a comparison proves the round trip and not just the local change.
        NamedRequest request ("retrieveScore");
        auto* arg = new juce::DynamicObject();
        arg->setProperty ("dataStr", "");
        arg->setProperty ("includeTempoCurve", false);
        request.setArg (juce::var (arg));
        const auto reply = send (request);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. A failed load is therefore recorded, and the test runs on.
        EXPECT_TRUE (reply.isObject()) << juce::JSON::toString (reply);
        EXPECT_TRUE (score::io::ScoreLoader (tool->getScore(), tool->getTransport()).load (reply, score::io::DecodeMode::full));
        return reply;
    }

    juce::Array<juce::var> argumentsOf (const juce::String& method) const { return road.argumentsOf (method); }

    // The Staff comes back by value, but changes made through its tree reach the tool's score,
    // because copies of a juce::ValueTree share their data.
    Staff localStaff (int id) { return Staff (tool->getScore().getStaff (id)); }

    // A local curve's nodes as "bar:pos value J|R".
    juce::StringArray nodesOf (int staffId, int controlNum)
    {
        // Nodes are listed in the order of the curve's children, so two lists are equal only if
        // order, place, value and shape all agree. A staff without a curve gives an empty list.
        juce::StringArray nodes;
        const auto curve = localStaff (staffId).getOrCreateCurve (controlNum);
        for (int i = 0; i < curve.getNumNodes(); ++i)
        {
            const Node node (curve.tree.getChild (i));
            // The place prints as "3,512", so the comma becomes a colon: a ramp to 90 there reads
            // "3:512 90 R".
            nodes.add (node.getPoser().toString().replace (",", ":") + " " + juce::String (node.getValue())
                       + (node.getType() == Node::Type::ramp ? " R" : " J"));
        }
        return nodes;
    }

    // Sends an edit or erase request as the lane tool does: its data string, without the
    // pressure limit.
    template <typename Request, typename Build>
    juce::var sendCurveRequest (Request& request, Build build)
    {
        // The payload is built at this point, from the request itself. The caller must have
        // changed the local curve and widened the request's range before calling.
        actions::setArgWithDataStr (request, build());
        return send (request);
    }
    // The number must be that of a staff in the model, since the result is dereferenced at once.
    // This looks in hostScore, not in a score opened later.
    standin::ScoreModel::Staff& hostStaff (int number) { return *hostScore->getModel().findStaff (number); }

    void expectNoErrors() { road.expectNoErrors(); }

    // Must stay the first member: the ones below are initialised from it in the order of
    // declaration, and they must not outlive it.
    quill::test::NoxaraRoad road { roadTestOptionsWithoutOpening() };
    std::unique_ptr<standin::StandinHost>& host = road.host;
    standin::HostServer& server = road.server;
    std::atomic<double>& clockMs = road.clockMs;
    // Taken once, at construction. It does not follow a score that a test opens afterwards, so
    // such a test must keep the pointer openScoreText returns.
    standin::SimulatedScore* hostScore = &road.getHostScore();
    Noxara* tool = &road.getTool();
};

TEST_F (NoxaraRoadTest, SoloMuteAndTrackNamesArriveExactlyAndChangeTheScore)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    ASSERT_TRUE (tool->getScore().getStaff (3).isValid());

    auto viola = localStaff (3);
    sendDataStr ("staffSolo", actions::buildStaffSoloDataStr (viola, true, tool->getScore()));
    sendDataStr ("staffMute", actions::buildStaffMuteDataStr (viola, Staff::Mute::muted));
    auto cello = localStaff (4);
    // The name holds the data string's own separators (bar, colon, comma and semicolon) and the
    // percent sign that starts an escape. Sent raw, it would break up the fields.
    cello.tree.setProperty (Staff::name, "Cello | solo: 50% a,b;c", nullptr);
    cello.tree.setProperty (Staff::shortName, "Vc.|1:2", nullptr);
    sendDataStr ("setTrackProps", actions::buildSetTrackPropsDataStr (cello));

    // Staff 3, T for on, then the staves listed as open. All four are listed here, so this request
    // clears no other staff's solo.
    EXPECT_EQ (argumentsOf ("staffSolo").getLast()["dataStr"].toString(), "3;T;1,2,3,4");
    EXPECT_EQ (argumentsOf ("staffMute").getLast()["dataStr"].toString(), "3,M");
    // Only the values are escaped, not the separators between fields. The percent sign is escaped
    // too, so "50%" becomes "50%25" and cannot be read as the start of another escape.
    EXPECT_EQ (argumentsOf ("setTrackProps").getLast()["dataStr"].toString(),
               "staffIndex:4|name:Cello %7C solo%3A 50%25 a%2Cb%3Bc|shortName:Vc.%7C1%3A2");

    EXPECT_TRUE (hostStaff (3).solo);
    // The host keeps the mute sent as "M" as mode 0, so zero here means muted.
    EXPECT_EQ (hostStaff (3).muteMode, 0);
    EXPECT_EQ (hostStaff (4).fullName, "Cello | solo: 50% a,b;c");
    EXPECT_EQ (hostStaff (4).shortName, "Vc.|1:2");
    for (int other : { 1, 2, 4 })
        EXPECT_FALSE (hostStaff (other).solo) << other;

    // A solo that lists only some staves as open clears the solo of the others.
    sendDataStr ("staffSolo", "1;T;1,2");
    // Staff 3 is missing from the list "1,2", so it loses the solo it was given above, while staff
    // 1 gains one.
    EXPECT_TRUE (hostStaff (1).solo);
    EXPECT_FALSE (hostStaff (3).solo);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, StoredMetadataComesBackInTheNextRetrieval)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    // The change is made in the local model before the requests are built, as buildAndSetArg takes
    // its payload from there.
    auto meta = localStaff (2).getOrCreateStaffMetaData();
    meta.setProperty (StaffMetaData::automationLaneControl, 64, nullptr);
    meta.setProperty (StaffMetaData::keyEditorFixedHeight, 180, nullptr);

    actions::StoreScoreMetadata scoreMetadata;
    scoreMetadata.buildAndSetArg (tool->getScore());
    actions::StoreAllStavesMetaData stavesMetadata;
    stavesMetadata.buildAndSetArg (tool->getScore());
    // The array belongs to the request's argument. The pointer is used to the end of the test, so
    // stavesMetadata must live that long and keep its argument.
    const auto* entries = stavesMetadata.getArg()["entries"].getArray();
    ASSERT_NE (entries, nullptr);
    ASSERT_EQ (entries->size(), 4);
    EXPECT_TRUE ((bool) send (scoreMetadata));
    EXPECT_TRUE ((bool) send (stavesMetadata));

    const auto again = retrieveAndLoad();
    // The payload must come back as exactly the same text, not merely with the same meaning.
    EXPECT_EQ (again["scoreMetadata"].toString(), scoreMetadata.getArg()["payload"].toString());
    const auto* staves = again["staffList"].getArray();
    ASSERT_NE (staves, nullptr);
    ASSERT_EQ (staves->size(), 4);
    for (int i = 0; i < 4; ++i)
    {
        const auto header = (*staves)[i]["header"];
        // The staff numbers are compared first, because the payloads below are matched by index
        // and would otherwise belong to different staves.
        EXPECT_EQ ((int) header["staffNum"], (int) (*entries)[i]["staffNum"]);
        EXPECT_EQ (header["staffMetadata"].toString(), (*entries)[i]["payload"].toString()) << i;
    }
    // Entry 1 is staff 2, counted from 0. The comparison in the loop would also pass if both sides
    // lacked the change made above, so the payload's content is checked as well.
    EXPECT_TRUE ((*entries)[1]["payload"].toString().contains ("kefh")) << (*entries)[1]["payload"].toString();
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, PlayWithTheViolaSoloedFollowsTheHostAndStopReachesItThreeTimes)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    auto viola = localStaff (3);
    sendDataStr ("staffSolo", actions::buildStaffSoloDataStr (viola, true, tool->getScore()));

    auto& transport = tool->getTransport();
    // The loop below waits until the local line equals the host's exactly, so no delay may be put
    // between them.
    transport.tree.setProperty (Transport::playLineDelayMillis, 0, nullptr);
    // Counted after the solo has been sent, so the wait below sees just the calls that follow: the
    // play and at least one poll.
    const auto before = server.getInvocations().size();
    tool->sendWsTransport (actions::Transport::Cmd::Play);
    ASSERT_TRUE (transport.isPlaying());
    // The server runs calls one after another: once a poll has come in, the play has run, and
    // the host's playback started at clock 0.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return server.getInvocations().size() >= before + 2; }, 10000));

    // The retrieval put the host's play line at the selection's start (bar 2). Each step of
    // the host's clock must reach the local line through the polled replies.
    const Poser start (2, 0);
    auto previous = start;
    for (const double at : { 1500.0, 3000.0 })
    {
        // The clock is set to a time since the start, not moved on by a step: the second round
        // stands at 3000 ms, not 4500.
        clockMs = at;
        // Equality alone could hold at once with the line still at its old place, so the line must
        // also lie later than in the round before.
        const auto moved = pumpMessagesUntil ([&] {
            const auto local = transport.getPlayLinePoser();
            const auto& model = hostScore->getModel();
            return local.getBarId() == model.playLineBar && local.getPos() == model.playLinePosition
                   && Poser::compare (previous.getBarId(), previous.getPos(), local.getBarId(), local.getPos()) < 0;
        }, 5000);
        EXPECT_TRUE (moved) << at << ": local " << transport.getPlayLinePoser().toString() << ", host "
                            << hostScore->getModel().playLineBar << ":" << hostScore->getModel().playLinePosition;
        previous = transport.getPlayLinePoser();
    }
    // Three seconds from the start of a 4/4 bar that lasts about 2.1 s at 112 crotchets a minute.
    EXPECT_EQ (previous.getBarId(), 3);
    // Answered polls came after the play request had run.
    EXPECT_EQ (host->getDesk().playedStaves, std::vector<int> { 3 });

    tool->sendWsTransport (actions::Transport::Cmd::Stop);
    // The local state changes at once, without waiting for the resends.
    EXPECT_FALSE (transport.isPlaying());
    const auto stops = [&]
    {
        int sent = 0;
        // The record also holds the Play sent earlier through the same method, so the entries are
        // filtered by action.
        for (const auto& arg : argumentsOf ("transport"))
            sent += arg["transportAction"].toString() == "Stop" ? 1 : 0;
        return sent;
    };
    // The stop and its two resends; a third resend would come as late after the last.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return stops() >= 3; }, 10000));
    // Waits for longer than one resend delay, so that a fourth stop would have arrived by the time
    // of the second count.
    pumpMessagesFor (TransportMgr::stopResendDelayMs + 200);
    EXPECT_EQ (stops(), 3);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, ScrubMovesTheHostsPlayLineAndABarOutsideTheScoreLeavesTheLocalOne)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    auto& transport = tool->getTransport();
    auto* manager = tool->getTransportMgr();
    ASSERT_NE (manager, nullptr);

    manager->scrubPlayLineTo (Poser (5, 256));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return argumentsOf ("setPlayLinePos").size() == 1; }, 10000));
    EXPECT_EQ (argumentsOf ("setPlayLinePos")[0]["dataStr"].toString(), "5,256");
    // A second wait is needed because seeing the request's argument does not yet mean that the
    // host has moved its line.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return hostScore->getModel().playLineBar == 5; }, 10000));
    EXPECT_EQ (hostScore->getModel().playLinePosition, 256);
    // Leaves time for replies to arrive, so the check also shows that they do not pull the local
    // line away from the scrubbed place.
    pumpMessagesFor (200);
    EXPECT_EQ (transport.getPlayLinePoser().toString(), Poser (5, 256).toString());

    // The quartet has eight bars: the host answers false and keeps its line.
    manager->scrubPlayLineTo (Poser (9, 0));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return argumentsOf ("setPlayLinePos").size() == 2; }, 10000));
    // A refused scrub changes nothing on the host that could be waited for, so a fixed time has to
    // do.
    pumpMessagesFor (300);
    // The local line stays where the user put it although the host refused the place, so the two
    // lines differ from here on.
    EXPECT_EQ (transport.getPlayLinePoser().toString(), Poser (9, 0).toString());
    EXPECT_EQ (hostScore->getModel().playLineBar, 5);
    EXPECT_EQ (hostScore->getModel().playLinePosition, 256);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, DrawnAndErasedControllerCurveComesBackWithItsShapes)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    // The violin's controller 11 starts with 64 at 1:? and a ramp to 100 at 2:?.
    const auto before = nodesOf (1, 11);
    ASSERT_EQ (before.size(), 2);

    // A gesture over bars 3 and 4: a jump to 40, a ramp to 90, a ramp back to 20 in the 3/4 bar 5.
    auto curve = localStaff (1).getOrCreateCurve (11);
    curve.addNode (3, 0, 40, Node::Type::jump);
    curve.addNode (3, 512, 90, Node::Type::ramp);
    curve.addNode (5, 256, 20, Node::Type::ramp);
    // The range takes in the first and last places of the gesture, and the middle node at 3:512
    // lies between them.
    actions::EditCurve edit (localStaff (1), 11);
    for (const auto& poser : { Poser (3, 0), Poser (5, 256) })
        edit.expandAffectedRange (poser);
    sendCurveRequest (edit, [&] { return edit.buildCurveEditPayload(); });
    const auto drawn = nodesOf (1, 11);
    ASSERT_EQ (drawn.size(), 5);

    retrieveAndLoad();
    EXPECT_EQ (nodesOf (1, 11), drawn);
    int inner = 0;
    for (int bar = 3; bar <= 5; ++bar)
        for (const auto& object : hostScore->getModel().findBar (1, bar)->objects)
            inner += standin::ScoreModel::plainText (object->text).startsWith ("~.C11,") ? 1 : 0;
    // Each whole value strictly between a ramp's ends has its own text: 41 to 89 makes 49 and 89
    // down to 21 makes 69, 118 in all. The nodes themselves are not counted.
    EXPECT_EQ (inner, (90 - 40 - 1) + (90 - 20 - 1));

    // Erase the node at 3:512: the nodes either side stay and a ramp joins them.
    actions::EraseCurve erase (localStaff (1));
    erase.controller = 11;
    // The two places span 500 to 600 in bar 3, which takes in the node at 512 but neither
    // neighbour.
    erase.expandEraseZone (Poser (3, 500));
    erase.expandEraseZone (Poser (3, 600));
    // Fetched again because the retrieval above decoded the score anew, and the node must be
    // removed from the current tree.
    curve = localStaff (1).getOrCreateCurve (11);
    // Children count from 0: the two nodes of bars 1 and 2 come first, then 3:0 at index 2 and
    // 3:512 at index 3.
    curve.removeNode (Node (curve.tree.getChild (3)));
    sendCurveRequest (erase, [&] { return erase.buildErasePayload(); });
    // The payload carries the surviving neighbours, 40 at 3,0 and 20 at 5,256. The erased node
    // does not appear in it.
    EXPECT_EQ (argumentsOf ("eraseCurve").getLast()["dataStr"].toString(), "11;1;3,0,40:1:5,256,20:1");
    const auto erased = nodesOf (1, 11);
    retrieveAndLoad();
    EXPECT_EQ (nodesOf (1, 11), erased);
    auto expected = before;
    expected.addArray (juce::StringArray { "3:0 40 J", "5:256 20 R" });
    EXPECT_EQ (erased, expected);
    // The second violin has no curve of its own.
    EXPECT_EQ (nodesOf (2, 11).size(), 0);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, PitchBendOnANotePerformerStaffComesBackWithItsShapes)
{
    ASSERT_NE (tool, nullptr);
    juce::String error;
    // Opened before the first retrieval, so that retrieveAndLoad loads this score and not the
    // quartet.
    auto small = host->openScoreText (R"({"tempo": 100, "bars": [{"meter": "4/4"}, {}],
        "staves": [{"fullName": "Horn", "soundSet": "NotePerformer"}],
        "selection": {"passage": {"firstBar": 1, "lastBar": 2, "topStaff": 1, "bottomStaff": 1}}})", error);
    ASSERT_NE (small, nullptr) << error;
    const auto data = retrieveAndLoad();
    EXPECT_EQ (data["soundSet"].toString(), "NotePerformer");

    auto curve = localStaff (1).getOrCreateCurve (Curve::pitchBendControlNum);
    curve.addNode (1, 0, 512, Node::Type::jump);
    curve.addNode (1, 512, 1023, Node::Type::ramp);
    curve.addNode (2, 0, 0, Node::Type::jump);
    actions::EditCurve edit (localStaff (1), Curve::pitchBendControlNum);
    edit.expandAffectedRange (Poser (1, 0));
    edit.expandAffectedRange (Poser (2, 0));
    sendCurveRequest (edit, [&] { return edit.buildCurveEditPayload(); });
    const auto drawn = nodesOf (1, Curve::pitchBendControlNum);
    EXPECT_EQ (drawn, juce::StringArray ({ "1:0 512 J", "1:512 1023 R", "2:0 0 J" }));

    const auto& bar1 = small->getModel().findBar (1, 1)->objects;
    // As low and high seven-bit parts, 0 and 64 give 64 * 128 = 8192, the centre of a MIDI pitch
    // bend. The value 512 is the same point on the scale of 0 to 1023.
    EXPECT_EQ (standin::ScoreModel::plainText (bar1.front()->text), "~B0,64");
    EXPECT_EQ (standin::ScoreModel::plainText (bar1.back()->text), "~-B126,71");
    // Two nodes and the whole values between them: 1023 - 512 - 1 = 510. The jump to 0 belongs to
    // bar 2 and is not counted.
    EXPECT_EQ ((int) bar1.size(), 2 + 510);

    retrieveAndLoad();
    EXPECT_EQ (nodesOf (1, Curve::pitchBendControlNum), drawn);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, VelocitiesOfAWrittenAndAPhantomNoteComeBack)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    // The cello's phantom note (36 in bar 3) and the first written note of its bar 2.
    juce::ValueTree phantom, written;
    const auto notes = localStaff (4).getNoteListSt();
    for (const auto& note : notes)
    {
        if (Note (note).isPhantom())
            phantom = note;
        else if ((int) note[Note::barId] == 2 && ! written.isValid())
            written = note;
    }
    ASSERT_TRUE (phantom.isValid());
    ASSERT_TRUE (written.isValid());
    // Makes sure that the 55 set below is a real change, so finding it after the retrieval proves
    // that it travelled.
    ASSERT_EQ ((int) phantom[Note::vel], 90);

    phantom.setProperty (Note::vel, 55, nullptr);
    // The two notes take different ways: the written note gets a separate sound velocity and the
    // flag that turns it on, while the phantom's own velocity is changed.
    written.setProperty (Note::useSoundVel, true, nullptr);
    written.setProperty (Note::soundVel, 77, nullptr);
    // Kept as plain numbers, since the note has to be found again in the newly loaded list.
    // Together with the bar they identify it.
    const auto potNum = (int) written[Note::potNum], index = (int) written[Note::index];
    actions::NoteVel velocities;
    // The notes are added after their properties are set, so that the states handed over hold the
    // new velocities.
    velocities.addAffectedNoteState (written);
    velocities.addAffectedNoteState (phantom);
    actions::setArgWithDataStr (velocities, velocities.buildVelocityPayload());
    send (velocities);

    retrieveAndLoad();
    // Without these flags the loop would pass without a single check if a note had gone missing.
    bool sawPhantom = false, sawWritten = false;
    for (const auto& note : localStaff (4).getNoteListSt())
    {
        if (Note (note).isPhantom())
        {
            sawPhantom = true;
            EXPECT_EQ ((int) note[Note::vel], 55);
            EXPECT_EQ ((int) note[Note::pitch], 36);
        }
        else if ((int) note[Note::barId] == 2 && (int) note[Note::potNum] == potNum && (int) note[Note::index] == index)
        {
            sawWritten = true;
            EXPECT_TRUE ((bool) note[Note::useSoundVel]);
            EXPECT_EQ ((int) note[Note::soundVel], 77);
        }
    }
    EXPECT_TRUE (sawPhantom);
    EXPECT_TRUE (sawWritten);
    expectNoErrors();
}

TEST_F (NoxaraRoadTest, AnEditedTempoCurveMovesTheHitPoints)
{
    ASSERT_NE (tool, nullptr);
    retrieveAndLoad();
    // The id is a child index from 0, so 1 is the second hit point. The text is "bar,pos millis".
    auto placeOf = [this] (int id) {
        const HitPoint point (tool->getScore().getOrCreateHitPointList().tree.getChild (id));
        return point.getPoser().toString() + " " + juce::String (point.getTimeMillis());
    };
    const auto cueBefore = placeOf (1);

    // 60 crotchets a minute from bar 2 on: "Cue B" at 6000 ms comes earlier in the score.
    NamedRequest request ("editTempoCurve");
    request.setArg (juce::JSON::parse (R"({"playLinePoser": {"barId": 2, "pos": 0}, "markMutings": [{"barId": 1, "pos": 0, "mode": "M"}],
        "edit": {"coreFrom": {"barId": 2, "pos": 0}, "coreTo": {"barId": 2, "pos": 0}, "anchorBefore": null, "anchorAfter": null,
                 "bars": [{"barId": 2, "nodes": [{"pos": 0, "val": 60, "reachShape": "J"}]}]}})"));
    const auto reply = send (request);
    // The local hit points move when the host's reply is applied, so this must come before the
    // checks below.
    actions::applyTempoActionHitPointsReply (reply, *tool);
    // At 60 a crotchet lasts 1000 ms instead of about 536, so fewer beats fit before 6000 ms. The
    // place in the score changes while the time stays.
    EXPECT_NE (placeOf (1), cueBefore);
    EXPECT_TRUE (placeOf (1).endsWith (" 6000")) << placeOf (1);
    EXPECT_EQ (placeOf (1), reply["hitPointList"][1]["bar"].toString() + "," + reply["hitPointList"][1]["position"].toString() + " 6000");

    // The tempo curve is asked for separately, because retrieveAndLoad requests the score without
    // it.
    NamedRequest tempo ("requestTempoCurve");
    tempo.setArg (juce::var (new juce::DynamicObject()));
    const auto curve = send (tempo)["tempoCurve"];
    // The points may come in any order and among others, so each flag stays set once its point has
    // been seen.
    bool node = false, muted = false;
    for (const auto& point : *curve["points"].getArray())
    {
        node = node || (point["type"] == juce::var ("N") && (int) point["barNum"] == 2 && (int) point["val"] == 60);
        muted = muted || (point["type"] == juce::var ("M") && (int) point["barNum"] == 1 && point["muted"] == juce::var ("M"));
    }
    EXPECT_TRUE (node) << juce::JSON::toString (curve);
    EXPECT_TRUE (muted) << juce::JSON::toString (curve);
    expectNoErrors();
}
} // namespace
} // namespace noxara_road_test
} // namespace
} // namespace nox
