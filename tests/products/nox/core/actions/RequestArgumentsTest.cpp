/*
 * Checks the method name and the JSON argument of several requests. Each test builds a request
 * from a score, a flag or a command and compares the text or the members of its argument. Building
 * again on the same object replaces the whole argument, so nothing from an earlier call may
 * remain. The staff requests differ in how they treat a staff without a usable id: undo and redo
 * list it, the metadata request leaves it out.
 */
#include "products/nox/codecs/ScoreMetaDataCodec.h"
#include "products/nox/codecs/StaffMetaDataCodec.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/Redo.h"
#include "products/nox/core/actions/RetrieveScore.h"
#include "products/nox/core/actions/StoreAllStavesMetaData.h"
#include "products/nox/core/actions/StoreScoreMetadata.h"
#include "products/nox/core/actions/Transport.h"
#include "products/nox/core/actions/Undo.h"
#include "products/nox/model/Score.h"

#include <gtest/gtest.h>

namespace nox::actions
{
namespace
{
namespace request_arguments_test
{
namespace
{
// Prints on one line with members in the order they were set, so the comparisons below also fix
// the member order.
juce::String jsonOf (const WebSocketAction& action)
{
    return juce::JSON::toString (action.getArg(), true, 15);
}

// A void entry makes a staff with no id property at all, which is a different case from an id of
// 0.
Score scoreWithStaves (std::initializer_list<juce::var> ids)
{
    Score score { juce::ValueTree (Score::SCORE) };
    for (const auto& id : ids)
    {
        juce::ValueTree staff (Staff::STAFF);
        if (! id.isVoid())
            staff.setProperty (Staff::id, id, nullptr);
        score.getStaffList().appendChild (staff, nullptr);
    }
    return score;
}

TEST (RequestArgumentsTest, RetrieveScoreAsksForTheTempoCurveOnlyWhenTold)
{
    RetrieveScore request;
    EXPECT_EQ (request.getMethodName(), "retrieveScore");
    request.buildAndSetArg (true);
    EXPECT_EQ (jsonOf (request), R"({"dataStr": "", "includeTempoCurve": true})");
    // The same request is built twice to show that the second flag replaces the first.
    request.buildAndSetArg (false);
    EXPECT_EQ (jsonOf (request), R"({"dataStr": "", "includeTempoCurve": false})");
}

TEST (RequestArgumentsTest, UndoAndRedoListEveryStaffInListOrder)
{
    // The staff without an id is sent as -1 and the id 0 stays as it is, so the list keeps one
    // number per staff, in score order.
    const auto score = scoreWithStaves ({ 3, juce::var(), 1, 0 });

    Undo undo;
    undo.buildAndSetArg (score, true);
    EXPECT_EQ (undo.getMethodName(), "undo");
    EXPECT_EQ (jsonOf (undo), R"({"refreshStaffNumList": [3, -1, 1, 0], "includeTempoCurve": true})");

    Redo redo;
    redo.buildAndSetArg (score, false);
    EXPECT_EQ (redo.getMethodName(), "redo");
    EXPECT_EQ (jsonOf (redo), R"({"refreshStaffNumList": [3, -1, 1, 0], "includeTempoCurve": false})");

    Undo empty;
    // A score without staves must still send the member, as an empty array.
    empty.buildAndSetArg (Score { juce::ValueTree (Score::SCORE) }, false);
    EXPECT_EQ (jsonOf (empty), R"({"refreshStaffNumList": [], "includeTempoCurve": false})");
}

TEST (RequestArgumentsTest, ScoreMetadataGoesToTheToolsSection)
{
    const auto score = scoreWithStaves ({ 1 });
    StoreScoreMetadata request;
    request.buildAndSetArg (score);

    EXPECT_EQ (request.getMethodName(), "storeScoreMetadata");
    const auto& arg = request.getArg();
    // Checks that the section is written ahead of the payload.
    EXPECT_EQ (arg.getDynamicObject()->getProperties().getName (0).toString(), "section");
    EXPECT_EQ (arg["section"].toString(), "Noxara");
    // Comparing with the codec's own output shows that the request passes the text on unchanged.
    // The format itself is not tested here.
    EXPECT_EQ (arg["payload"].toString(), score::io::ScoreMetaDataCodec::encode (score));
    // Comparing two codec results would also pass if both were empty, so this asks for the start
    // of a JSON object.
    EXPECT_TRUE (arg["payload"].toString().startsWith ("{"));
}

TEST (RequestArgumentsTest, StaffMetadataHasOneEntryPerStaffWithAPositiveId)
{
    // Only ids 2 and 7 pass. The missing id, 0 and -4 are skipped and leave no gaps, so the fifth
    // staff becomes the second entry.
    auto score = scoreWithStaves ({ 2, juce::var(), 0, -4, 7 });
    score.getStaffList().getChild (0).setProperty (Staff::name, "Viola", nullptr);

    StoreAllStavesMetaData request;
    request.buildAndSetArg (score);
    EXPECT_EQ (request.getMethodName(), "storeAllStavesMetaData");

    const auto* entries = request.getArg()["entries"].getArray();
    // These two checks end the test on failure, because the lines below use the pointer and index
    // both entries.
    ASSERT_NE (entries, nullptr);
    ASSERT_EQ (entries->size(), 2);
    EXPECT_EQ (static_cast<int> ((*entries)[0]["staffNum"]), 2);
    EXPECT_EQ (static_cast<int> ((*entries)[1]["staffNum"]), 7);
    EXPECT_EQ ((*entries)[0]["payload"].toString(),
               score::io::StaffMetaDataCodec::encode (Staff (score.getStaffList().getChild (0))));

    StoreAllStavesMetaData none;
    none.buildAndSetArg (scoreWithStaves ({ juce::var(), 0 }));
    EXPECT_EQ (jsonOf (none), R"({"entries": []})");
}

TEST (RequestArgumentsTest, TransportCommandsByName)
{
    using Cmd = Transport::Cmd;
    // Plain numbers allow values outside the named commands: 6 and -1 must both be written as
    // "Unknown".
    const std::pair<int, const char*> names[] {
        { 0, "PlayStop" }, { 1, "Rewind" }, { 2, "FastForward" }, { 3, "Play" },
        { 4, "Stop" }, { 5, "PlayFrom" }, { 6, "Unknown" }, { -1, "Unknown" },
    };

    for (const auto& [value, name] : names)
    {
        Transport request;
        // Without a Poser the argument holds the command name alone, even for PlayFrom.
        request.buildAndSetArg (static_cast<Cmd> (value));
        EXPECT_EQ (jsonOf (request), juce::String (R"({"transportAction": ")") + name + R"("})") << value;
        EXPECT_EQ (static_cast<int> (request.getCmd()), value) << "the command is remembered";
    }
}

TEST (RequestArgumentsTest, PlayFromWritesThePlaceEvenForAClearPoser)
{
    Transport request;
    EXPECT_EQ (request.getMethodName(), "transport");

    request.buildAndSetArg (Transport::Cmd::PlayFrom, Poser (12, 384));
    EXPECT_EQ (jsonOf (request), R"({"transportAction": "PlayFrom", "barId": 12, "pos": 384})");

    Poser clear (3, 96);
    // Clearing marks the Poser as clear but keeps its bar and position, and the request writes
    // them without looking at that mark.
    clear.clear();
    request.buildAndSetArg (Transport::Cmd::PlayFrom, clear);
    EXPECT_EQ (jsonOf (request), R"({"transportAction": "PlayFrom", "barId": 3, "pos": 96})");

    // Reuses the object that just held a bar and a position. Both members must vanish.
    request.buildAndSetArg (Transport::Cmd::Stop);
    EXPECT_EQ (jsonOf (request), R"({"transportAction": "Stop"})") << "a rebuilt request drops the old place";
}

TEST (RequestArgumentsTest, DataStrIsTheOnlyMember)
{
    // The helper takes any of these actions; Transport merely serves as a carrier here.
    Transport request;
    setArgWithDataStr (request, "5,256");
    EXPECT_EQ (jsonOf (request), R"({"dataStr": "5,256"})");
}
} // namespace
} // namespace request_arguments_test
} // namespace
} // namespace nox::actions
