#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"
#include "products/nox/editor/lanekit/ToolsTargetComponent.h"
#include "products/nox/editor/lanekit/TrayHelmet.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <set>

namespace nox
{
namespace
{
namespace tool_canvas_test
{
struct CountingPainter final : ToolCanvas::HintsPainter
{
    void paintHints (ToolCanvas& canvas, juce::Graphics& g) override
    {
        ++calls;
        lastCanvas = &canvas;
        g.fillAll (juce::Colours::red);
    }
    int calls = 0;
    ToolCanvas* lastCanvas = nullptr;
};

// The least tool: it paints a hint and counts the gestures it is handed.
struct HintTool final : Tool, ToolCanvas::HintsPainter
{
    void connectToCanvas (ToolCanvas& canvas) { attachToCanvas (canvas, *this, cursors::normal); }
    void handleMouseDown (const juce::MouseEvent&, const void* hit) override { lastHit = hit; }
    void handleMouseDrag (const juce::MouseEvent&) override {}
    void handleMouseUp (const juce::MouseEvent&) override {}
    void paintHints (ToolCanvas&, juce::Graphics& g) override { g.fillAll (juce::Colours::blue); }
    const void* lastHit = nullptr;
};

juce::uint32 hintColour (ToolCanvas& canvas)
{
    const auto image = quill::test::paintToImage (4, 4, [&] (juce::Graphics& g) { canvas.paintToolHints (g); });
    return quill::test::argbAt (image, 1, 1);
}
} // namespace tool_canvas_test
} // namespace

using namespace tool_canvas_test;

// No painter paints nothing; a second painter replaces the first; null removes it.
TEST (ToolCanvasTest, OnlyTheInstalledPainterPaintsHints)
{
    ToolCanvas canvas;
    EXPECT_EQ (hintColour (canvas), 0u);

    CountingPainter first, second;
    canvas.setHintsPainter (&first);
    canvas.setHintsPainter (&second);
    EXPECT_EQ (hintColour (canvas), 0xffff0000u);
    EXPECT_EQ (first.calls, 0);
    EXPECT_EQ (second.calls, 1);
    EXPECT_EQ (second.lastCanvas, &canvas);

    canvas.setHintsPainter (nullptr);
    EXPECT_EQ (hintColour (canvas), 0u);
    EXPECT_EQ (second.calls, 1);
}

// A tool installs itself on its canvas and takes itself off when it goes, unless another
// painter has taken its place; a canvas that went first is left alone.
TEST (ToolCanvasTest, AToolTakesItsHintsWithItWhenItGoes)
{
    ToolCanvas canvas;
    {
        HintTool tool;
        tool.connectToCanvas (canvas);
        EXPECT_EQ (tool.getCanvas(), &canvas);
        EXPECT_EQ (hintColour (canvas), 0xff0000ffu);
    }
    EXPECT_EQ (canvas.getHintsPainter(), nullptr);

    CountingPainter other;
    {
        HintTool tool;
        tool.connectToCanvas (canvas);
        canvas.setHintsPainter (&other);
    }
    EXPECT_EQ (canvas.getHintsPainter(), &other) << "the newer painter stays";

    HintTool outliving;
    {
        ToolCanvas shortLived;
        outliving.connectToCanvas (shortLived);
    }
    EXPECT_EQ (outliving.getCanvas(), nullptr);

    // The hit record is handed through untouched.
    const int record = 7;
    const auto event = quill::test::makeMouseEvent (canvas, { 1, 1 });
    static_cast<Tool&> (outliving).handleMouseDown (event, &record);
    EXPECT_EQ (outliving.lastHit, &record);
}

// The control sits at the right edge, 30 px wide and full height; the bar across the bottom
// at its own height; both follow a resize and may go away.
TEST (ToolCanvasTest, TrayHelmetLaysOutItsSlots)
{
    TrayHelmet helmet;
    helmet.setBounds (0, 0, 300, 40);
    juce::Component control, bar;
    bar.setSize (10, 6);
    helmet.setControl (&control);
    helmet.setBottomBar (&bar);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (270, 0, 30, 40));
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 34, 300, 6));
    EXPECT_EQ (control.getParentComponent(), &helmet);

    helmet.setSize (500, 80);
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (470, 0, 30, 80));
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 74, 500, 6));

    {
        juce::Component gone;
        helmet.setControl (&gone);
    }
    helmet.setSize (200, 20); // the control's slot is empty again
    EXPECT_EQ (helmet.getNumChildComponents(), 2);
    EXPECT_EQ (quill::test::countPixelsUnlike (quill::test::paintComponent (helmet), { 0, 0, 200, 20 },
                                               juce::Colours::transparentBlack),
               0)
        << "it paints nothing";

    tools::ToolsTargetComponent target; // a plain component to derive from
    EXPECT_EQ (target.getNumChildComponents(), 0);
}

// Every image cursor: its image's size and its hot spot; outside the enumeration the arrow.
TEST (ToolCanvasTest, CursorTableGivesImagesAndHotSpots)
{
    struct Row
    {
        cursors::Type type;
        int width, height, hotX, hotY;
    };
    const Row rows[] {
        { cursors::leftResize, 30, 30, 15, 15 }, { cursors::rightResize, 30, 31, 15, 15 },
        { cursors::leftRightResize, 30, 30, 15, 15 }, { cursors::pencil, 30, 30, 4, 28 },
        { cursors::crayon, 30, 30, 5, 25 }, { cursors::eraser, 30, 30, 14, 25 },
        { cursors::lasso, 30, 30, 15, 15 }, { cursors::phantom, 30, 30, 4, 28 },
        { cursors::chomp, 30, 30, 4, 28 }, { cursors::hitPointer, 30, 30, 4, 28 },
        { cursors::verticalResize, 30, 30, 15, 15 },
    };
    std::set<const unsigned char*> images;
    for (const auto& r : rows)
    {
        const auto s = cursors::entry (r.type);
        ASSERT_NE (s.imageData, nullptr) << r.type;
        images.insert (s.imageData);
        const auto image = juce::ImageCache::getFromMemory (s.imageData, static_cast<int> (s.imageSize));
        EXPECT_EQ (image.getWidth(), r.width) << r.type;
        EXPECT_EQ (image.getHeight(), r.height) << r.type;
        EXPECT_EQ (s.hotSpotX, r.hotX) << r.type;
        EXPECT_EQ (s.hotSpotY, r.hotY) << r.type;
        EXPECT_GT (image.getPixelAt (r.hotX, r.hotY).getAlpha() + image.getPixelAt (r.width / 2, r.height / 2).getAlpha(), 0)
            << "something is drawn where it points or in the middle: " << r.type;
    }
    EXPECT_EQ (images.size(), std::size (rows)) << "eleven different pictures";

    for (const int type : { 0, 13, -1, 1000 })
    {
        EXPECT_EQ (cursors::entry (type).imageData, nullptr) << type;
        EXPECT_EQ (cursors::entry (type).standard, juce::MouseCursor::NormalCursor) << type;
    }
    EXPECT_EQ (cursors::entry (8).imageData, nullptr);
    EXPECT_EQ (cursors::entry (8).standard, juce::MouseCursor::PointingHandCursor);
}
} // namespace nox
