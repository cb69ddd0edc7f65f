// The tempo lane painted into images: value mapping, mark boxes, labels, the curve's shapes,
// the stretch past the score's end, and what a press hands the tool.
#include "products/nox/tempo/TempoLane.h"

#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TempoCurveBuilder.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace tempo_lane_test
{
using quill::test::argbAt;
using quill::test::TempoCurveBuilder;

constexpr juce::uint32 background = TempoLane::backgroundArgb;
constexpr juce::uint32 curveColour = TempoLane::curveArgb;

// Four 4/4 bars (160 px each at the default zoom, so the score ends at x 640) under a lane
// 800 x 100 px with the bpm range 0..200: 2 bpm a pixel, 200 at the top, 0 at the bottom.
struct LaneFixture
{
    // The start level of 100 bpm lies at y 50, halfway down the lane; tests that need another
    // level set it again.
    LaneFixture()
    {
        quill::test::ScoreBuilder (score).bars (4, 4, 4);
        points.startLevel (100.0f);
    }

    // Builds the lane on first use, so a test can prepare the curve before the lane makes its mark
    // elements. Later calls return the same lane, which then has to follow changes to the trees.
    TempoLane& lane()
    {
        if (built == nullptr)
        {
            built = std::make_unique<TempoLane> (points.curve, state, LaneContext (score, camera, snap));
            built->setSize (800, 100);
        }
        return *built;
    }

    juce::Image paint() { return quill::test::paintComponent (lane()); }

    // Order matters: the curve builder needs the score, and the lane, declared last, is destroyed
    // first, while the trees and settings it was given still exist.
    Score score { juce::ValueTree (Score::SCORE) };
    TempoCurveBuilder points { score };
    NoxTempoState state { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<TempoLane> built;
};

// Compares red, green and blue but not alpha. The tolerance leaves room for rounding where
// translucent colours are blended.
bool near (juce::uint32 actual, juce::uint32 expected, int tolerance = 2)
{
    const auto a = juce::Colour (actual), e = juce::Colour (expected);
    return std::abs (a.getRed() - e.getRed()) <= tolerance && std::abs (a.getGreen() - e.getGreen()) <= tolerance
           && std::abs (a.getBlue() - e.getBlue()) <= tolerance;
}

TEST (TempoLaneTest, ValuesMapToHeightsThroughTheBpmRange)
{
    LaneFixture f;
    auto& lane = f.lane();
    // (200 - 120) / 2 bpm a pixel = 40.
    EXPECT_FLOAT_EQ (lane.valToViewY (120.0f), 40.0f);
    EXPECT_FLOAT_EQ (lane.viewYToVal (40), 120.0f);
    // Ten pixels above the top edge adds 20 bpm to the upper limit of 200.
    EXPECT_FLOAT_EQ (lane.viewYToVal (-10), 220.0f) << "nothing is clamped";
    EXPECT_FLOAT_EQ (lane.valToViewY (-20.0f), 110.0f);

    // The range follows the tempo state, kept at 20 bpm or more.
    f.state.tree.setProperty (NoxTempoState::bpmViewRange, "50,150", nullptr);
    // 100 bpm over 100 px is now 1 bpm a pixel, so 100 lies 50 px below the upper limit of 150.
    EXPECT_FLOAT_EQ (lane.valToViewY (100.0f), 50.0f);
    f.state.tree.setProperty (NoxTempoState::bpmViewRange, "90,95", nullptr);
    // The range asked for spans only 5 bpm, so the lower limit of 90 stays and the upper one
    // becomes 90 + 20.
    EXPECT_EQ (lane.getUpperBpm(), 110);

    const auto point = f.points.node (2, 512, 150.0f);
    // Tick 512 is half of a 1024-tick bar, so x is 160 + 80. With 90..110 showing, a pixel is 0.2
    // bpm, and 150 lies 40 bpm, or 200 px, above the top.
    EXPECT_EQ (lane.getViewCoordsForPointOp (point), std::optional<juce::Point<float>> ({ 240.0f, -200.0f }));
    EXPECT_FALSE (lane.getViewCoordsForPointOp (f.points.node (9, 0, 100.0f)).has_value()) << "a bar the score lacks";
}

TEST (TempoLaneTest, MarkElementsFollowTheCurveByTreeIdentity)
{
    LaneFixture f;
    f.points.mark (1, 0, 112.0f, Poser (1, 0), "Allegro");
    f.points.node (1, 512, 100.0f);
    auto& lane = f.lane();
    ASSERT_EQ (lane.getMarkElems().size(), 1u) << "one element per mark at construction, none for nodes";

    // Two equal marks (same place, same value, same everything): two elements, and removing
    // the second removes its own.
    auto core = f.points.curve.getOrCreateCoreSt();
    // The twins are bare trees inserted directly, after the lane was built, so the lane has to
    // notice the insertions itself. Their properties equal the first mark's, which leaves identity
    // as the only way to tell them apart.
    juce::ValueTree twin (CurvePoint::CURVEPOINT);
    twin.copyPropertiesFrom (core.getChild (0), nullptr);
    juce::ValueTree other (CurvePoint::CURVEPOINT);
    other.copyPropertiesFrom (core.getChild (0), nullptr);
    core.addChild (twin, 1, nullptr);
    core.addChild (other, 2, nullptr);
    ASSERT_EQ (lane.getMarkElems().size(), 3u);
    EXPECT_EQ (lane.getObjects().size(), 3u);

    // Removes the middle one of three equal marks; a lookup by value could drop the wrong element,
    // which the two identity checks below would show.
    core.removeChild (twin, nullptr);
    ASSERT_EQ (lane.getMarkElems().size(), 2u);
    EXPECT_EQ (lane.getMarkElems()[0]->getPoint().tree, core.getChild (0));
    EXPECT_EQ (lane.getMarkElems()[1]->getPoint().tree, other);
    EXPECT_EQ (lane.getObjects().size(), 2u);

    f.points.curve.clear();
    EXPECT_TRUE (lane.getMarkElems().empty());
    EXPECT_TRUE (lane.getObjects().empty());
}

TEST (TempoLaneTest, AMarkBoxSpansItsMarkOrIsAHundredPixelsWide)
{
    LaneFixture f;
    f.points.mark (2, 0, 150.0f, Poser (3, 512), "rit.");
    f.points.mark (3, 0, 120.0f, Poser (3, 0), "a tempo");
    f.points.mark (3, 512, 120.0f, Poser (2, 0), "backwards");
    f.points.mark (4, 0, 90.0f, std::nullopt, "no span");
    auto& lane = f.lane();
    ASSERT_EQ (lane.getMarkElems().size(), 4u);

    // The mark starts at x 160 and ends at bar 3 tick 512, x 400, hence the width of 240. The top
    // is the height of 150 bpm, y 25.
    EXPECT_EQ (lane.getMarkElems()[0]->viewBounds(), juce::Rectangle<float> (160.0f, 25.0f, 240.0f, 20.0f));
    EXPECT_EQ (lane.getMarkElems()[0]->getFixedViewWidth(), std::optional<float> (240.0f));
    // An end at the mark's own place, an end before it and no end at all each give the default
    // width and no fixed width.
    for (size_t i = 1; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ (lane.getMarkElems()[i]->viewBounds().getWidth(), 100.0f) << i;
        EXPECT_FALSE (lane.getMarkElems()[i]->getFixedViewWidth().has_value()) << i;
    }
}

TEST (TempoLaneTest, ValueLabels)
{
    struct Case
    {
        const char* what;
        float startLevel;
        std::vector<std::pair<Poser, float>> nodes;
        std::vector<juce::Rectangle<float>> boxes; // the start label's first
    };
    // The start label's top is 22 px above the start level, so 100 bpm at y 50 gives 28, and 196
    // bpm at y 2 would give -20 but is held at 5. Node labels are 40 px wide and centred on the
    // point: bar 2 at x 160 gives 140. A value above the previous one puts the box 30 px higher
    // than the point, while a lower or equal one puts its top at the point, unless that is too
    // near the bottom, as with 10 bpm.
    const Case cases[] = {
        { "an empty curve shows only the start label", 100.0f, {}, { { 2.0f, 28.0f, 30.0f, 20.0f } } },
        { "a start label near the top is kept 5 px down", 196.0f, {}, { { 2.0f, 5.0f, 30.0f, 20.0f } } },
        { "a falling node's label hangs below its point, kept inside the bottom", 100.0f,
          { { Poser (2, 0), 60.0f }, { Poser (3, 0), 10.0f } },
          { { 2.0f, 28.0f, 30.0f, 20.0f }, { 140.0f, 70.0f, 40.0f, 30.0f }, { 300.0f, 78.0f, 40.0f, 30.0f } } },
        { "a rising value goes 30 px above its point, even past the top", 100.0f,
          { { Poser (2, 0), 190.0f } },
          { { 2.0f, 28.0f, 30.0f, 20.0f }, { 140.0f, -25.0f, 40.0f, 30.0f } } },
        { "two nodes at one x with one value show one label", 120.0f,
          { { Poser (2, 0), 120.0f }, { Poser (2, 1), 120.0f } },
          { { 2.0f, 18.0f, 30.0f, 20.0f }, { 140.0f, 40.0f, 40.0f, 30.0f } } },
        { "a label overlapping the start label is hidden; one just clear of it shows", 100.0f,
          { { Poser (1, 128), 110.0f }, { Poser (1, 640), 80.0f } },
          { { 2.0f, 28.0f, 30.0f, 20.0f }, { 80.0f, 60.0f, 40.0f, 30.0f } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LaneFixture f;
        // Replaces the level of 100 set by the fixture.
        f.points.startLevel (c.startLevel);
        for (const auto& [place, value] : c.nodes)
            f.points.node (place.getBarId(), place.getPos(), value);

        std::vector<juce::Rectangle<float>> boxes;
        for (const auto& label : f.lane().layoutValueLabels())
            boxes.push_back (label.box);
        // Compares the whole list, so a missing, extra or reordered label fails as well.
        EXPECT_EQ (boxes, c.boxes);
    }
}

TEST (TempoLaneTest, JumpsDrawStepsAndRampsStraightLinesOverAFill)
{
    LaneFixture f;
    f.points.node (2, 0, 150.0f);                    // x 160, y 25
    f.points.node (3, 0, 60.0f, ReachShape::ramp);   // x 320, y 70
    f.points.probe (3, 512, 60.0f);                  // x 400: no marker
    const auto image = f.paint();

    // x 40, 80, 120... carry the beat lines; the probes keep off them.
    EXPECT_EQ (argbAt (image, 100, 50), curveColour) << "the start level, flat up to the jump";
    EXPECT_EQ (argbAt (image, 100, 30), background) << "no slope into a jump";
    // The edge runs from y 50 up to y 25, and the probe sits about midway.
    EXPECT_EQ (argbAt (image, 159, 37), curveColour) << "the jump's vertical edge";
    EXPECT_EQ (argbAt (image, 157, 22), curveColour) << "the jump node's square marker, corner included";
    // The ramp goes from (160, 25) to (320, 70), so at x 250 it is 90/160 of the way down, at
    // about y 50.
    EXPECT_NE (argbAt (image, 250, 50), background) << "the ramp's straight line";
    // Had the level been held until bar 3, a line would run at y 25 here.
    EXPECT_EQ (argbAt (image, 300, 27), background) << "no step before a ramp";
    EXPECT_EQ (argbAt (image, 319, 68), curveColour) << "the ramp node's round marker";
    EXPECT_EQ (argbAt (image, 317, 67), background) << "round: its square's corner stays empty";
    // The point lies at (400, 70); the probe is just above the line, where a marker would reach.
    EXPECT_EQ (argbAt (image, 402, 67), background) << "a plotted point has no marker";
    // Alpha 51 of 255 is a fifth of the curve colour laid over the background.
    const auto filled = juce::Colour (background).overlaidWith (juce::Colour (curveColour).withAlpha ((juce::uint8) 51));
    EXPECT_TRUE (near (argbAt (image, 100, 90), filled.getARGB())) << "the fill under the curve";
    EXPECT_EQ (argbAt (image, 630, 10), background);
    EXPECT_TRUE (near (argbAt (image, 700, 10), 0xff302a1fu)) << "past the score's end: darkened with 0xcc000000";
}

TEST (TempoLaneTest, AScrolledViewStartsFromTheLastPointBeforeIt)
{
    LaneFixture f;
    // Puts 64 nodes before the view, their values alternating between 100 and 132, so that picking
    // any but the last earlier point would show a wrong level.
    for (int bar = 1; bar <= 2; ++bar)
        for (int pos = 0; pos < 1024; pos += 32)
            f.points.node (bar, pos, 100.0f + static_cast<float> (pos % 64));
    f.points.node (3, 0, 150.0f);  // just before the view
    f.points.node (4, 0, 60.0f);   // x 150 in the view
    // Scrolls two bars of 1024 ticks plus 64 more. The 64 ticks are 10 px, which puts bar 3 at x
    // -10 and bar 4 at x 150.
    f.camera.tree.setProperty (CameraState::scrollX, 2048 + 64, nullptr);
    const auto image = f.paint();

    EXPECT_EQ (argbAt (image, 85, 25), curveColour) << "150 from the left edge on";
    EXPECT_EQ (argbAt (image, 85, 15), background);
    // The jump falls from y 25 to y 70, so y 60 is on its vertical edge.
    EXPECT_EQ (argbAt (image, 149, 60), curveColour) << "the jump down to 60";
    const auto labels = f.lane().layoutValueLabels();
    ASSERT_FALSE (labels.empty());
    EXPECT_FLOAT_EQ (labels.front().value, 150.0f) << "the start label reads the tempo at the left edge";
}

TEST (TempoLaneTest, AMutedMarkDrawsNoCurveButAFadedBox)
{
    // Paints the same mark playing or muted and returns the image with one pixel of the box's
    // bottom border. The box covers x 160 to 320 and y 25 to 45, so row 44 is its last.
    const auto bottomBorder = [] (bool muted)
    {
        LaneFixture f;
        f.points.mark (2, 0, 150.0f, Poser (3, 0), "rit.", muted);
        auto image = f.paint();
        return std::make_pair (image, argbAt (image, 250, 44));
    };

    const auto [playing, playingBorder] = bottomBorder (false);
    EXPECT_EQ (playingBorder, 0xff432918u);
    EXPECT_EQ (argbAt (playing, 158, 27), curveColour) << "a playing mark's marker, left of its box";

    const auto [muted, mutedBorder] = bottomBorder (true);
    EXPECT_NE (mutedBorder, 0xff432918u) << "a muted mark's border is faded";
    // Row 35 is inside the box, so a border that had vanished would have the same colour as this
    // pixel.
    EXPECT_NE (mutedBorder, argbAt (muted, 250, 35)) << "but still drawn";
    // The start level is at y 50, below the box. A playing mark would have lifted the curve to y
    // 25 from x 160 on.
    EXPECT_EQ (argbAt (muted, 250, 50), curveColour) << "the start level runs on through the muted mark";
    EXPECT_EQ (argbAt (muted, 158, 27), background) << "no marker at the muted mark";
    // This probe is between the box's bottom and the start level, where only the jump's vertical
    // edge would pass.
    EXPECT_EQ (argbAt (muted, 159, 47), background) << "no jump at the muted mark";
    EXPECT_NE (argbAt (muted, 250, 35), background) << "the box is drawn";
}

TEST (TempoLaneTest, RestoringAMarkRepaintsTheLane)
{
    LaneFixture f;
    auto mark = f.points.mark (2, 0, 150.0f, Poser (3, 0), "rit.", true);
    auto& lane = f.lane();
    // JUCE components start out invisible, and an invisible one does not pass repaints to its
    // cached image.
    lane.setVisible (true);

    // A repaint shows as an invalidated region on a cached image of the component.
    struct Recorder : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        // Returning true lets the repaint carry on to the parent as usual.
        bool invalidateAll() override { ++invalidations; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++invalidations; return true; }
        void releaseResources() override {}
        int invalidations = 0;
    };
    // The component takes ownership of the recorder, so it is allocated with new and never deleted
    // here.
    auto* recorder = new Recorder();
    lane.setCachedComponentImage (recorder);
    mark.setMutedFromString ("P");
    EXPECT_GT (recorder->invalidations, 0);
    // Deletes the recorder, so its count has to be read before this.
    lane.setCachedComponentImage (nullptr);
}

// Records what the lane hands its tool.
struct RecordingTool final : Tool
{
    void handleMouseDown (const juce::MouseEvent&, const void* hit) override
    {
        // The hit arrives as an untyped pointer and the cast is unchecked, so this tool fits only
        // a lane that passes its own hit record. The record is copied to outlast the call.
        const auto* record = static_cast<const TempoLane::HitResult*> (hit);
        downs.push_back (*record);
    }
    void handleMouseDrag (const juce::MouseEvent&) override { ++drags; }
    void handleMouseUp (const juce::MouseEvent&) override { ++ups; }

    std::vector<TempoLane::HitResult> downs;
    int drags = 0, ups = 0;
};

TEST (TempoLaneTest, APressHandsTheToolTheMarkUnderTheMouse)
{
    LaneFixture f;
    f.points.mark (2, 0, 150.0f, Poser (3, 0), "rit.");
    auto& lane = f.lane();

    // Without a tool nothing happens.
    lane.mouseDown (quill::test::makeMouseEvent (lane, { 200.0f, 30.0f }));

    RecordingTool tool;
    lane.setTool (&tool);
    // y 30 is inside the mark's box, which covers y 25 to 45; the next press at y 60 has the same
    // x but is below it.
    lane.mouseDown (quill::test::makeMouseEvent (lane, { 200.0f, 30.0f }));
    lane.mouseDown (quill::test::makeMouseEvent (lane, { 200.0f, 60.0f }));
    lane.mouseDrag (quill::test::makeMouseEvent (lane, { 210.0f, 60.0f }));
    lane.mouseUp (quill::test::makeMouseEvent (lane, { 210.0f, 60.0f }));

    // Fatal, since the checks below index both presses.
    ASSERT_EQ (tool.downs.size(), 2u);
    EXPECT_EQ (tool.downs[0].isMark, 1);
    // The hit names the lane's own element, not a copy of it.
    EXPECT_EQ (tool.downs[0].mark, lane.getMarkElems()[0].get());
    EXPECT_EQ (tool.downs[1].isMark, 0);
    EXPECT_EQ (tool.downs[1].mark, nullptr);
    EXPECT_EQ (tool.drags, 1);
    EXPECT_EQ (tool.ups, 1);
    // The tool is destroyed before the fixture's lane, so the lane must let go of it first.
    lane.setTool (nullptr);
}

TEST (TempoLaneTest, Screenshot)
{
    // Combines playing and muted marks, jumps and ramps in one picture meant to be looked at; the
    // only check is that the image file was written.
    LaneFixture f;
    f.points.startLevel (96.0f);
    f.points.mark (1, 0, 96.0f, Poser (1, 0), "Andante");
    f.points.node (1, 512, 120.0f);
    f.points.node (2, 0, 80.0f);
    f.points.node (2, 512, 140.0f, ReachShape::ramp);
    f.points.mark (3, 0, 110.0f, Poser (4, 0), "rit.", true);
    f.points.node (3, 256, 97.35f);
    f.points.node (3, 768, 60.0f, ReachShape::ramp);
    f.state.tree.setProperty (NoxTempoState::bpmViewRange, "40,160", nullptr);
    // Overrides the fixture's height of 100. The paint below uses this same lane, so the new size
    // holds.
    f.lane().setSize (800, 150);
    const auto image = f.paint();
    const auto file = quill::test::saveArtifact (image, "tempo-lane");
    EXPECT_TRUE (file.existsAsFile());
}
} // namespace tempo_lane_test
} // namespace
} // namespace nox
