/*
 * Checks the text an erase request builds after a sweep over a curve. Widening the zone records
 * the outermost nodes in it, so the request still knows them once they are removed from the curve.
 * The order is therefore widen, remove, build: the payload joins the nodes that remain on either
 * side and falls back on a recorded node where a side has none.
 */
#include "products/nox/core/actions/EraseCurve.h"
#include "products/nox/core/actions/ExampleCurve.h"

#include <gtest/gtest.h>

namespace nox::actions
{
namespace
{
namespace erase_curve_test
{
namespace
{
using Type = Node::Type;

class EraseCurveTest : public ::testing::Test
{
protected:
    // Matches the controller of the example curve, since a new request starts with 0.
    EraseCurveTest() { request.controller = 7; }

    // What the lane tool does: widen the zone at every swept point, then remove the nodes in it.
    void sweep (std::initializer_list<Poser> points)
    {
        for (const auto& p : points)
            request.expandEraseZone (p);
        for (const auto& node : curve.findNodesIncl (request.from, request.to))
            curve.removeNode (node);
    }

    Staff staff = makeStaffWithExampleCurve (7);
    Curve curve = staff.getOrCreateCurve (7);
    EraseCurve request { staff };
};

// The zone from 3,0 to 3,600 takes the nodes at 3,0 and 3,512, which leaves 2,768 and 4,256 as
// neighbours. The 1 after each says that a node remains on that side.
TEST_F (EraseCurveTest, BridgesTheNodesLeftEitherSide)
{
    EXPECT_EQ (request.getMethodName(), "eraseCurve");
    sweep ({ { 3, 0 }, { 3, 300 }, { 3, 600 } });
    EXPECT_EQ (request.buildErasePayload(), "7;2;2,768,60:1:4,256,80:1");
}

TEST_F (EraseCurveTest, ASweepOverNoNodeSendsOnlyTheController)
{
    // The example curve has nodes at 3,0 and 3,512 but none between 3,10 and 3,500, so the zone is
    // set while the payload names no node.
    sweep ({ { 3, 10 }, { 3, 500 } });
    EXPECT_FALSE (request.from.isClear());
    EXPECT_EQ (request.buildErasePayload(), "7;2;");

    EraseCurve untouched (staff);
    EXPECT_EQ (untouched.buildErasePayload(), "0;2;") << "controller 0 until the lane sets it";
}

TEST_F (EraseCurveTest, TheCurvesFirstAndLastNodesLeaveClosedEnds)
{
    // This takes 2,768 and 3,0. The 0 marks the closed start, and 3,512 remains on the right with
    // a 1.
    sweep ({ { 1, 0 }, { 3, 10 } });
    EXPECT_EQ (request.buildErasePayload(), "7;2;2,768,60:0:3,512,100:1")
        << "nothing before the zone: from is the first swept node itself";

    // Zones only grow, so without this the next sweep would still begin at 1,0.
    request.clearEraseZone();
    EXPECT_TRUE (request.firstNode.isClear() && request.lastNode.isClear());
    sweep ({ { 4, 300 }, { 8, 0 } });
    EXPECT_EQ (request.buildErasePayload(), "7;2;4,256,80:1:5,0,90:0");
}

TEST_F (EraseCurveTest, BoundsTakeTheOuterNodesOfAZoneGrownBothWays)
{
    // A sweep that turns round: the zone and the node bounds only ever grow.
    request.expandEraseZone ({ 3, 512 });
    request.expandEraseZone ({ 3, 0 });
    // Lies inside the zone already reached, so neither bound moves.
    request.expandEraseZone ({ 3, 256 });
    request.expandEraseZone ({ 4, 256 });
    EXPECT_EQ (request.firstNode.toString(), "3,0,64");
    EXPECT_EQ (request.lastNode.toString(), "4,256,80");
}

TEST_F (EraseCurveTest, NotePerformerPitchBendValuesPassUnchanged)
{
    auto bend = staff.getOrCreateCurve (Curve::pitchBendControlNum);
    bend.addNode (1, 0, 1023, Type::jump);
    bend.addNode (2, 0, 512, Type::ramp);

    EraseCurve erase (staff);
    erase.controller = Curve::pitchBendControlNum;
    erase.expandEraseZone ({ 1, 0 });
    EXPECT_EQ (erase.firstNode.getValue(), 1023);
    // With this node gone from the curve, the payload's start can only come from the recorded
    // first node.
    bend.removeNode (*bend.getNodeAtPoser ({ 1, 0 }));
    EXPECT_EQ (erase.buildErasePayload(), "B;2;1,0,1023:0:2,0,512:1");
}
} // namespace
} // namespace erase_curve_test
} // namespace
} // namespace nox::actions
