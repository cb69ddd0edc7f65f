/*
 * Checks what the add, edit and delete requests for hit points send and how they change the local
 * score. A request is opened by begin, told its hit point and new values by further calls, and
 * handed by commit to a sender that keeps it for the checks; commit returns whether it was sent. A
 * table pairs such sequences with the exact data string expected. Two more tests look at the local
 * tree and at the commits that must be refused.
 */
#include "products/nox/tempo/AddHitPoint.h"
#include "products/nox/tempo/DeleteHitPoint.h"
#include "products/nox/tempo/EditHitPoint.h"

#include "support/CapturingActionSender.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace nox::actions
{
namespace
{
namespace hit_point_requests_test
{
// A score of six bars with hit points 0 to 4, as the host numbered them.
struct Model
{
    Model()
    {
        quill::test::ScoreBuilder b (score);
        b.bars (6, 4, 4);
        const char* labels[] = { "Intro", "Verse", "Bridge", "Solo", "Outro" };
        // Id 0 stands at bar 1 and id 4 at bar 5, so in this fixture a child's index is also its
        // id, and the six bars leave bar 6 free as a target for moves.
        for (int id = 0; id < 5; ++id)
            b.hitPoint (id, id + 1, 0, labels[id]);
    }

    // The wrapper shares the score's own tree node, so an edit made through one wrapper shows in
    // the next one fetched for the same index.
    HitPoint point (int index) { return HitPoint (score.getOrCreateHitPointList().tree.getChild (index)); }

    Score score { juce::ValueTree (Score::SCORE) };
    quill::test::CapturingActionSender sender;
};

struct Case
{
    const char* what;
    // Runs the whole sequence on a fresh model and returns what commit returned.
    std::function<bool (Model&)> send;
    const char* method;
    const char* dataStr;
};

// Fields are joined by semicolons and a place is written as bar,tick. Separators inside a label
// are percent-escaped, and so is the percent sign, so "5% a" becomes "5%25 a" and cannot be
// mistaken for an escape.
const Case hitPointRequestCases[] = {
    { "rename without moving: three parts, the last empty",
      [] (Model& m) { EditHitPoint r; r.begin(); r.updateHitPoint (m.point (2), "Coda"); return r.commit (m.sender); },
      "editHitPoint", "2;Coda;" },
    { "a separator in a label travels escaped",
      [] (Model& m) { EditHitPoint r; r.begin(); r.updateHitPoint (m.point (2), "A;B"); return r.commit (m.sender); },
      "editHitPoint", "2;A%3BB;" },
    { "every separator and the escape itself",
      [] (Model& m) { EditHitPoint r; r.begin(); r.updateHitPoint (m.point (1), "5% a,b:c|d"); return r.commit (m.sender); },
      "editHitPoint", "1;5%25 a%2Cb%3Ac%7Cd;" },
    { "a move carries the unchanged label",
      [] (Model& m) { EditHitPoint r; r.begin(); r.updateHitPointPoser (m.point (0), Poser (5, 256)); return r.commit (m.sender); },
      "editHitPoint", "0;Intro;5,256" },
    { "an empty label",
      [] (Model& m) { EditHitPoint r; r.begin(); r.updateHitPoint (m.point (3), ""); return r.commit (m.sender); },
      "editHitPoint", "3;;" },
    { "a renamed and then moved point sends both",
      [] (Model& m)
      {
          EditHitPoint r;
          r.begin();
          // Both updates go into one request, so the second must add the place without dropping
          // the label recorded by the first.
          r.updateHitPoint (m.point (4), "End");
          r.updateHitPointPoser (m.point (4), Poser (6, 768));
          return r.commit (m.sender);
      },
      "editHitPoint", "4;End;6,768" },
    { "a deletion sends the id alone",
      [] (Model& m) { DeleteHitPoint r; r.begin(); r.setHitPoint (m.point (4)); return r.commit (m.sender); },
      "deleteHitPoint", "4" },
    { "a new point at bar 3 tick 512",
      [] (Model& m) { AddHitPoint r; r.begin(); r.addHitPoint (m.score.getOrCreateHitPointList(), Poser (3, 512), "New hit point"); return r.commit (m.sender); },
      "addHitPoint", "New hit point;3,512" },
};

TEST (HitPointRequestsTest, DataStrings)
{
    for (const auto& c : hitPointRequestCases)
    {
        SCOPED_TRACE (c.what);
        Model m;
        EXPECT_TRUE (c.send (m));
        // Must be fatal, because the next line indexes the first request; a failure here also ends
        // the loop for the remaining cases.
        ASSERT_EQ (m.sender.requests.size(), 1u);
        const auto& sent = m.sender.requests[0];
        EXPECT_EQ (sent.method, c.method);
        EXPECT_EQ (sent.arg["dataStr"].toString(), c.dataStr);
        EXPECT_EQ (sent.arg.getDynamicObject()->getProperties().size(), 1) << "the data string is the whole argument";
        EXPECT_FALSE (sent.pressureLimited);
    }
}

// The local model takes an edit while it is in flight; a deletion waits for the reply.
TEST (HitPointRequestsTest, LocalChangesBeforeTheReply)
{
    Model m;
    EditHitPoint rename;
    rename.begin();
    rename.updateHitPoint (m.point (2), "Coda");
    // Nothing has been committed yet: the update call itself writes the label into the tree.
    EXPECT_EQ (m.point (2).getLabel(), "Coda");

    EditHitPoint move;
    move.begin();
    move.updateHitPointPoser (m.point (0), Poser (5, 256));
    EXPECT_EQ (m.point (0).getPoser(), Poser (5, 256));
    EXPECT_EQ (m.point (0).getLabel(), "Intro");

    DeleteHitPoint deletion;
    deletion.begin();
    deletion.setHitPoint (m.point (4));
    deletion.commit (m.sender);
    // All five remain even though the deletion was committed.
    EXPECT_EQ (m.score.getOrCreateHitPointList().tree.getNumChildren(), 5);

    AddHitPoint add;
    add.begin();
    const auto added = add.addHitPoint (m.score.getOrCreateHitPointList(), Poser (3, 512), "New hit point");
    const auto list = m.score.getOrCreateHitPointList().tree;
    // Five originals, including the one whose deletion is still waiting, plus the new one. Fatal
    // because child 5 is read next.
    ASSERT_EQ (list.getNumChildren(), 6);
    // Trees compare by identity, so this proves the returned hit point is the node in the list and
    // not an equal copy.
    EXPECT_EQ (list.getChild (5), added.tree) << "appended, shown before the host answers";
    EXPECT_EQ (added.getPoser(), Poser (3, 512));
    EXPECT_FALSE (added.tree.hasProperty (HitPoint::id)) << "the host numbers it";
}

// A request is sent once per begin; one about a hit point the host has not numbered yet is not
// sent at all, since its id would read 0 and change the host's first hit point.
TEST (HitPointRequestsTest, WhatIsNotSent)
{
    Model m;
    EditHitPoint edit;
    edit.begin();
    edit.updateHitPoint (m.point (1), "Chorus");
    EXPECT_TRUE (edit.commit (m.sender));
    EXPECT_FALSE (edit.commit (m.sender)) << "a second commit without begin";

    EditHitPoint neverOpened;
    neverOpened.updateHitPoint (m.point (1), "Chorus");
    EXPECT_FALSE (neverOpened.commit (m.sender));

    AddHitPoint add;
    add.begin();
    // Sending the addition does not number this point, so it serves below as a target without an
    // id.
    const auto pending = add.addHitPoint (m.score.getOrCreateHitPointList(), Poser (2, 0), "New hit point");
    EXPECT_TRUE (add.commit (m.sender));
    EXPECT_FALSE (add.commit (m.sender));

    EditHitPoint movePending;
    movePending.begin();
    movePending.updateHitPointPoser (pending, Poser (4, 0));
    EXPECT_FALSE (movePending.commit (m.sender));
    // A refused commit closes the request just as a sent one does.
    EXPECT_FALSE (movePending.isOpen());

    DeleteHitPoint deletePending;
    deletePending.begin();
    deletePending.setHitPoint (pending);
    EXPECT_FALSE (deletePending.commit (m.sender));

    // The exact list shows that none of the five refused commits reached the sender.
    EXPECT_EQ (m.sender.methods(), juce::StringArray ({ "editHitPoint", "addHitPoint" }));
    EXPECT_EQ (m.point (0).getLabel(), "Intro") << "the host's first hit point is untouched";

    // begin forgets what an earlier use remembered.
    edit.updateHitPointPoser (m.point (2), Poser (6, 0));
    // Drops the move to bar 6 recorded for point 2; the string below therefore names point 3 and
    // has an empty place.
    edit.begin();
    edit.updateHitPoint (m.point (3), "Solo 2");
    EXPECT_EQ (edit.buildDataString(), "3;Solo 2;");
    DeleteHitPoint empty;
    empty.begin();
    EXPECT_EQ (empty.buildDataString(), "");
}
} // namespace hit_point_requests_test
} // namespace
} // namespace nox::actions
