#include "products/nox/core/actions/EditCurve.h"
#include "products/nox/core/actions/ExampleCurve.h"

#include <gtest/gtest.h>

namespace nox::actions
{
namespace
{
namespace edit_curve_test
{
namespace
{
using Type = Node::Type;

class EditCurveTest : public ::testing::Test
{
protected:
    juce::String payloadFor (std::initializer_list<Poser> points, int controller = 7)
    {
        EditCurve request (staff, controller);
        for (const auto& p : points)
            request.expandAffectedRange (p);
        return request.buildCurveEditPayload();
    }

    Staff staff = makeStaffWithExampleCurve (7);
};

TEST_F (EditCurveTest, RangeWithWingsAndNodesGroupedByBar)
{
    EXPECT_EQ (payloadFor ({ { 3, 0 }, { 4, 256 } }),
               "7;2;2,768,60,1;3,0,64,0;4,256,80,1;5,0,90,0;3:0,64,0|512,100,1#4:256,80,1");

    // Points in any order widen the same range.
    EXPECT_EQ (payloadFor ({ { 3, 700 }, { 4, 256 }, { 3, 0 }, { 3, 100 } }),
               payloadFor ({ { 3, 0 }, { 4, 256 } }));
}

TEST_F (EditCurveTest, Edges)
{
    const std::pair<std::vector<Poser>, const char*> cases[] {
        // one node: first and last are the same node
        { { { 3, 512 } }, "7;2;3,0,64,0;3,512,100,1;3,512,100,1;4,256,80,1;3:512,100,1" },
        // the curve's first node: no left wing
        { { { 1, 0 }, { 2, 800 } }, "7;2;;2,768,60,1;2,768,60,1;3,0,64,0;2:768,60,1" },
        // the curve's last nodes: no right wing
        { { { 4, 0 }, { 9, 0 } }, "7;2;3,512,100,1;4,256,80,1;5,0,90,0;;4:256,80,1#5:0,90,0" },
        // a ramp right wing keeps its flag, so the ramp into it is redrawn
        { { { 3, 0 }, { 3, 0 } }, "7;2;2,768,60,1;3,0,64,0;3,0,64,0;3,512,100,1;3:0,64,0" },
        // no node in the range
        { { { 3, 1 }, { 3, 511 } }, "7;2;" },
    };

    for (const auto& [points, expected] : cases)
    {
        EditCurve request (staff, 7);
        for (const auto& p : points)
            request.expandAffectedRange (p);
        EXPECT_EQ (request.buildCurveEditPayload(), expected);
    }

    EXPECT_EQ (payloadFor ({}), "7;2;") << "a range never widened holds nothing";
}

TEST_F (EditCurveTest, PitchBendIsNamedBAndAClearedRangeStartsAgain)
{
    auto bend = staff.getOrCreateCurve (Curve::pitchBendControlNum);
    bend.addNode (6, 0, 1023, Type::jump);

    EditCurve request (staff, Curve::pitchBendControlNum);
    EXPECT_EQ (request.getMethodName(), "editCurve");
    request.expandAffectedRange ({ 6, 0 });
    EXPECT_EQ (request.buildCurveEditPayload(), "B;2;;6,0,1023,0;6,0,1023,0;;6:0,1023,0");

    request.clearAffectedRange();
    EXPECT_TRUE (request.from.isClear());
    EXPECT_TRUE (request.to.isClear());
    EXPECT_EQ (request.buildCurveEditPayload(), "B;2;");
}
} // namespace
} // namespace edit_curve_test
} // namespace
} // namespace nox::actions
