// The automation lane without a window: value rows, tag labels and placement, the nearest tag,
// hits, and what its painting puts where.
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/SoundSet.h"
#include "support/FakeNoxara.h"
#include "support/PaintComparison.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace au_lane_test
{
using quill::test::ScoreBuilder;

// Four 4/4 bars (or as many as asked) at 0.25 px per tick (a bar is 256 px wide), staff 3, a
// lane of one controller.
struct LaneRig
{
    explicit LaneRig (int controlNum, bool notePerformer = false, int height = 200, int bars = 4)
    {
        ScoreBuilder (noxara.getScore()).bars (bars, 4, 4);
        ScoreBuilder (noxara.getScore()).staff (3, "Violin");
        if (notePerformer)
            noxara.getScore().getOrCreateSoundSet().loadFromName (SoundSet::notePerformerName);
        camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
        lane = std::make_unique<AuLane> (Staff (noxara.getScore().getStaff (3)), controlNum,
                                         LaneContext (noxara.getScore(), camera, snap), noxara);
        lane->setSize (1024, height);
        lane->setCurveColor (juce::Colour (0xffe5141f));
        lane->setFrameColour (juce::Colour (0xff0044ff));
    }

    Curve curve (std::initializer_list<ScoreBuilder::NodeSpec> nodes)
    {
        return ScoreBuilder (noxara.getScore()).curve (3, lane->getSignedControlNum(), nodes);
    }

    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<AuLane> lane;
};

juce::Image paintLane (AuLane& lane)
{
    return quill::test::paintComponent (lane, juce::Colours::white);
}

// The curve's red at full strength, or a line half covering a pixel.
bool isCurveRed (juce::Colour c)
{
    return c.getRed() - c.getGreen() > 80;
}

// The fill or a halo: red over white at a low alpha.
bool isTint (juce::Colour c)
{
    const auto d = c.getRed() - c.getGreen();
    return d > 25 && d <= 80;
}
} // namespace au_lane_test
} // namespace

using namespace au_lane_test;

TEST (AuLaneTest, ValuesAndRowsMapBothWays)
{
    LaneRig rig (7);
    auto& lane = *rig.lane;
    EXPECT_FLOAT_EQ (lane.valToViewY (127), 6.0f);
    EXPECT_FLOAT_EQ (lane.valToViewY (0), 194.0f);
    EXPECT_FLOAT_EQ (lane.valToViewY (64), 6.0f + 188.0f * 63.0f / 127.0f);

    struct Row { int y, value; };
    for (const auto& r : { Row { 6, 127 }, Row { 194, 0 }, Row { 100, 63 }, Row { 99, 64 }, Row { 0, 127 }, Row { -50, 127 },
                           Row { 200, 0 }, Row { 400, 0 } })
        EXPECT_EQ (lane.viewYToVal (r.y), r.value) << "row " << r.y;

    // Lanes with no room between their margins: every row reads 0, nothing divides by zero.
    for (const auto height : { 12, 10, 0 })
    {
        LaneRig flat (7, false, height);
        for (const auto y : { -5, 0, 6, 12, 30 })
            EXPECT_EQ (flat.lane->viewYToVal (y), 0) << "height " << height << " row " << y;
    }

    // Extended pitch bend lands on 0.05-semitone steps: 768 is +1 semitone.
    LaneRig bend (Curve::pitchBendControlNum, true);
    EXPECT_TRUE (bend.lane->isPitchBendNp());
    EXPECT_EQ (bend.lane->getMaxValue(), 1023);
    EXPECT_EQ (bend.lane->viewYToVal (6), 1023);
    EXPECT_EQ (bend.lane->viewYToVal (194), 0);
    EXPECT_EQ (bend.lane->viewYToVal (100), 512);
    EXPECT_EQ (bend.lane->viewYToVal (53), 768) << "row 53 reads 766, snapped to +1.00";

    // Only pitch bend on a NotePerformer score takes the extended scale.
    LaneRig plainBend (Curve::pitchBendControlNum);
    EXPECT_FALSE (plainBend.lane->isPitchBendNp());
    LaneRig notePerformerController (7, true);
    EXPECT_FALSE (notePerformerController.lane->isPitchBendNp());
    EXPECT_EQ (notePerformerController.lane->getMaxValue(), 127);
}

TEST (AuLaneTest, TagsLabelAndPlaceTheirNode)
{
    struct Case
    {
        const char* what;
        int controlNum;
        bool notePerformer;
        int value;
        const char* label;
        float width;
    };
    const Case cases[] = {
        { "volume", 7, false, 100, "100", 24.0f },
        { "pan centre", 10, false, 64, "0", 24.0f },
        { "pan right", 10, false, 127, "+63", 24.0f },
        { "pan left", 10, false, 0, "-64", 24.0f },
        { "balance", 8, false, 70, "+6", 24.0f },
        { "7-bit bend", Curve::pitchBendControlNum, false, 64, "0", 24.0f },
        { "extended bend centre", Curve::pitchBendControlNum, true, 512, "0", 36.0f },
        { "extended bend up", Curve::pitchBendControlNum, true, 768, "+1.00", 36.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LaneRig rig (c.controlNum, c.notePerformer);
        const auto curve = rig.curve ({ { 2, 0, c.value } });
        rig.lane->showTag (Node (curve.tree.getChild (0)));
        const auto& tag = rig.lane->getTag();
        EXPECT_TRUE (tag.isVisible());
        EXPECT_EQ (tag.getLabel(), c.label);
        EXPECT_FLOAT_EQ (tag.getViewWidth(), c.width);
        const auto bounds = tag.viewBounds();
        EXPECT_FLOAT_EQ (bounds.getCentreX(), 256.0f) << "centred over bar 2";
        EXPECT_FLOAT_EQ (bounds.getHeight(), 16.0f);
        // Above the node, or below it when there is no room above.
        const auto hotSpot = rig.lane->valToViewY (c.value) - 6.0f;
        const auto above = (float) juce::roundToInt (hotSpot - 16.0f);
        EXPECT_FLOAT_EQ (bounds.getY(), above < 0.0f ? hotSpot + 16.0f : above);
    }

    // At the top of the lane the tag goes below the node; at the right edge it stays inside.
    LaneRig rig (7);
    const auto curve = rig.curve ({ { 1, 0, 127 }, { 4, 1023, 100 } });
    rig.lane->showTag (Node (curve.tree.getChild (0)));
    EXPECT_EQ (rig.lane->getTag().viewBounds(), juce::Rectangle<float> (0.0f, 16.0f, 24.0f, 16.0f));
    rig.lane->showTag (Node (curve.tree.getChild (1)));
    EXPECT_FLOAT_EQ (rig.lane->getTag().viewBounds().getRight(), 1024.0f);

    // An edit of the tagged node (the node panel's) updates the tag at once.
    curve.tree.getChild (1).setProperty (Node::val, 5, nullptr);
    EXPECT_EQ (rig.lane->getTag().getLabel(), "5");
}

TEST (AuLaneTest, TheNearestNodeGetsTheTag)
{
    LaneRig rig (7);
    auto& lane = *rig.lane;
    // Half a tag is 12 px, 48 ticks, either side of the mouse.
    const auto curve = rig.curve ({ { 2, 0, 10 }, { 2, 40, 20 }, { 2, 400, 30 } });
    const auto tagged = [&] { return lane.getTaggedNode().has_value() ? lane.getTaggedNode()->getValue() : -1; };

    lane.findAndShowNearestTag (256.0f + 300.0f / 4.0f, 100.0f);
    EXPECT_EQ (tagged(), -1) << "nothing within reach of 2:300";
    EXPECT_FALSE (lane.getTag().isVisible());

    lane.findAndShowNearestTag (256.0f + 5.0f, 100.0f);
    EXPECT_EQ (tagged(), 20) << "2:20, 20 ticks after 2:0 and 20 before 2:40: the tie goes to the later node";
    lane.findAndShowNearestTag (256.0f + 4.0f, 100.0f);
    EXPECT_EQ (tagged(), 10) << "2:16 is nearer 2:0";
    EXPECT_TRUE (lane.getTag().isVisible());

    lane.findAndShowNearestTag (256.0f + 112.0f, 100.0f);
    EXPECT_EQ (tagged(), 30) << "only the node after 2:448 in reach";
    lane.findAndShowNearestTag (256.0f + 200.0f, 100.0f);
    EXPECT_EQ (tagged(), 30) << "nothing in reach keeps the old tag";
    lane.findAndShowNearestTag (-20.0f, 100.0f);
    EXPECT_EQ (tagged(), 30) << "before the score";

    // The reach crosses bar lines: 1:1000 finds 2:0.
    lane.findAndShowNearestTag (250.0f, 100.0f);
    EXPECT_EQ (tagged(), 10);
    juce::ignoreUnused (curve);
}

TEST (AuLaneTest, APressHitsTheTagOnlyWhereItIsShown)
{
    LaneRig rig (7);
    auto& lane = *rig.lane;
    const auto curve = rig.curve ({ { 2, 0, 64 } });
    EXPECT_EQ (lane.classifyHit (256.0f, 90.0f).kind, AuLaneHit::nothing) << "no tag yet";

    lane.showTag (Node (curve.tree.getChild (0)));
    const auto bounds = lane.getTag().viewBounds();
    const auto hit = lane.classifyHit (bounds.getX(), bounds.getY());
    EXPECT_EQ (hit.kind, AuLaneHit::valueTag);
    ASSERT_TRUE (hit.node.has_value());
    EXPECT_EQ (hit.node->tree, curve.tree.getChild (0));
    EXPECT_EQ (lane.classifyHit (bounds.getRight(), bounds.getY()).kind, AuLaneHit::nothing) << "right edge outside";
    EXPECT_EQ (lane.classifyHit (bounds.getX(), bounds.getBottom()).kind, AuLaneHit::nothing) << "bottom edge outside";
    EXPECT_FALSE (lane.classifyHit (bounds.getX(), bounds.getBottom()).node.has_value());

    lane.getTag().setVisible (false);
    EXPECT_EQ (lane.classifyHit (bounds.getX(), bounds.getY()).kind, AuLaneHit::nothing);
}

TEST (AuLaneTest, PaintingDrawsNodesLinesWingsAndFrame)
{
    // Lanes 139 px high: a value v lies on row 133 - v, so lines fall on whole pixels.
    const auto row = [] (int value) { return 133 - value; };
    const auto columnsWithLine = [] (const juce::Image& image, int y, int x1, int x2)
    {
        return quill::test::countPixels (image, { x1, y, x2 - x1, 1 }, isCurveRed);
    };

    // Nothing at all: grid and frame only.
    {
        LaneRig rig (7, false, 139);
        const auto image = paintLane (*rig.lane);
        EXPECT_EQ (quill::test::countPixels (image, { 3, 3, 1018, 133 }, isCurveRed), 0);
        EXPECT_EQ (quill::test::argbAt (image, 1, 100), 0xff0044ffu) << "3-px frame";
        EXPECT_EQ (quill::test::argbAt (image, 1022, 100), 0xff0044ffu);
        EXPECT_EQ (quill::test::argbAt (image, 500, 1), 0xff0044ffu);
    }
    // A jump is a square, a ramp a circle; the jump steps across, then up.
    {
        LaneRig rig (7, false, 139);
        rig.curve ({ { 2, 0, 20, Node::Type::ramp }, { 3, 0, 100, Node::Type::jump } });
        const auto image = paintLane (*rig.lane);
        EXPECT_TRUE (isCurveRed (image.getPixelAt (514, row (100) - 2))) << "square corner of the jump node";
        EXPECT_FALSE (isCurveRed (image.getPixelAt (258, row (20) - 3))) << "a circle leaves its corner";
        EXPECT_TRUE (isCurveRed (image.getPixelAt (400, row (20)))) << "level to the jump";
        EXPECT_TRUE (isCurveRed (image.getPixelAt (511, row (60)))) << "then straight up";
        const auto dashes = columnsWithLine (image, row (100), 520, 1018);
        EXPECT_GT (dashes, 250) << "dashes of 7 and gaps of 4 on to the right edge";
        EXPECT_LT (dashes, 400);
        EXPECT_FALSE (isCurveRed (image.getPixelAt (100, row (20)))) << "nothing left of the first node";
        EXPECT_TRUE (isTint (image.getPixelAt (400, 130))) << "filled under the curve";
        EXPECT_EQ (quill::test::argbAt (image, 100, 130), 0xffffffffu) << "no fill before the first node";
    }
    // Only a left wing: a dashed level line at its value across the whole lane, filled below.
    {
        LaneRig rig (7, false, 139);
        ScoreBuilder (rig.noxara.getScore()).leftWing (3, 7, { 0, 500, 90 }, 300);
        const auto image = paintLane (*rig.lane);
        const auto dashes = columnsWithLine (image, row (90), 3, 1021);
        EXPECT_GT (dashes, 550);
        EXPECT_LT (dashes, 750);
        EXPECT_TRUE (isTint (image.getPixelAt (600, 100)));
        EXPECT_EQ (quill::test::argbAt (image, 600, row (90) - 5), 0xffffffffu);
    }
    // Pan: a dashed centre line, and the centre node highlighted.
    {
        LaneRig rig (10, false, 139);
        rig.curve ({ { 2, 0, 64 } });
        const auto image = paintLane (*rig.lane);
        EXPECT_TRUE (isCurveRed (image.getPixelAt (256, 69)));
        EXPECT_TRUE (isTint (image.getPixelAt (251, 68))) << "the 12-px halo at alpha 0.3";
        const auto dashes = columnsWithLine (image, 69, 20, 220);
        EXPECT_GT (dashes, 70) << "dashes of 2 and gaps of 2";
        EXPECT_LT (dashes, 130);

        LaneRig off (10, false, 139);
        off.curve ({ { 2, 0, 80 } });
        EXPECT_FALSE (isTint (paintLane (*off.lane).getPixelAt (251, row (80) - 1))) << "no halo off the centre";
    }
    // Nodes of bars the score lacks: the first is skipped, a later one continues from the node before.
    {
        LaneRig rig (7, false, 139);
        rig.curve ({ { 0, 0, 120 }, { 2, 0, 20 }, { 2, 512, 20 } });
        rig.lane->getCurve().tree.getChild (2).setProperty (Node::barId, 9, nullptr);
        const auto image = paintLane (*rig.lane);
        EXPECT_EQ (quill::test::countPixels (image, { 3, 3, 250, 133 }, isCurveRed), 0);
        EXPECT_GT (columnsWithLine (image, row (20), 300, 1018), 300) << "the line goes on from 2:0 to the edge";
    }
}
// The lane finds the nodes near a painted area by halving and leaves the rest of the curve
// out: a paint through a narrow clip must show there exactly what the whole paint shows.
// Curves long beyond both edges of the view, with nodes that add no line (type none), nodes
// of bars the score lacks, and wings; clips beside nodes, on them and between far-apart ones.
TEST (AuLaneTest, AClippedPaintShowsWhatTheWholePaintShowsThere)
{
    struct Case
    {
        const char* what;
        int controlNum;
        float zoom;
        int scrollTicks;
        bool wings;
    };
    const Case cases[] = {
        { "scrolled into a long curve, no wings: the level line runs on to the right edge", 7, 0.25f, 900, false },
        { "zoomed in, wings beyond both ends", 7, 1.3f, 1500, true },
        { "zoomed out, the whole curve in view, bipolar", 10, 0.05f, 0, true },
    };
    const juce::Rectangle<int> clips[] = { { 0, 0, 7, 139 }, { 5, 0, 35, 139 }, { 100, 0, 1, 139 }, { 300, 20, 120, 50 },
                                           { 511, 0, 3, 139 }, { 640, 0, 9, 139 }, { 700, 0, 300, 139 }, { 1017, 0, 7, 139 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LaneRig rig (c.controlNum, false, 139, 12);
        rig.camera.tree.setProperty (CameraState::zoomX, c.zoom, nullptr);
        rig.camera.tree.setProperty (CameraState::scrollX, c.scrollTicks, nullptr);
        auto curve = rig.lane->getCurve();
        curve.addNode (0, 100, 50, Node::Type::ramp);
        for (int ticks = 0, i = 0; ticks < 12 * 1024; ticks += 97 + (i * 53) % 400, ++i)
            curve.addNode (1 + ticks / 1024, ticks % 1024, (i * 37) % 128,
                           i % 7 == 3 ? Node::Type::none : (i % 3 == 0 ? Node::Type::jump : Node::Type::ramp));
        curve.addNode (20, 10, 90, Node::Type::jump);
        // A long ramp with a node of type none just after its start: at the first case's scroll
        // it starts at x 90, the none node stands at 112 and the ramp ends at 600.
        curve.removeNodesExcl (Poser (2, 100), Poser (4, 300));
        curve.addNode (2, 236, 20, Node::Type::ramp);
        curve.addNode (2, 324, 120, Node::Type::none);
        curve.addNode (4, 228, 120, Node::Type::ramp);
        if (c.wings)
        {
            ScoreBuilder (rig.noxara.getScore()).leftWing (3, c.controlNum, { 0, 500, 40, Node::Type::jump }, 300);
            ScoreBuilder (rig.noxara.getScore()).rightWing (3, c.controlNum, { 0, 500, 100, Node::Type::ramp }, 200);
        }
        const auto whole = paintLane (*rig.lane);
        for (const auto& clip : clips)
        {
            SCOPED_TRACE (clip.toString());
            const auto clipped = quill::test::paintToImage (1024, 139, [&] (juce::Graphics& g)
            {
                g.reduceClipRegion (clip);
                rig.lane->paint (g);
            }, juce::Colours::white);
            EXPECT_EQ (quill::test::unexplainedPixels (whole.getClippedImage (clip), clipped.getClippedImage (clip),
                                                       juce::Rectangle<int> (clip.getWidth(), clip.getHeight())), 0);
        }
    }
}
} // namespace nox::au
