// The editor's cursors as the platform makes them, and a sheet of them looked at on screen.
#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/editor/lanekit/Tool.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace cursors_gui_test
{
constexpr cursors::Type imageTypes[] {
    cursors::leftResize, cursors::rightResize, cursors::leftRightResize, cursors::pencil,
    cursors::crayon,     cursors::eraser,      cursors::lasso,           cursors::phantom,
    cursors::chomp,      cursors::hitPointer,  cursors::verticalResize,
};
constexpr const char* imageNames[] {
    "leftResize", "rightResize", "leftRightResize", "pencil", "crayon", "eraser",
    "lasso", "phantom", "chomp", "hitPointer", "vertical_resize",
};

// Each cursor image at four times its size on a light cell, its hot spot marked by a red
// cross, its name below.
struct Sheet final : juce::Component
{
    static constexpr int cell = 150, scale = 4;

    Sheet() { setSize (cell * 6, cell * 2); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xffdddddd));
        for (size_t i = 0; i < std::size (imageTypes); ++i)
        {
            const auto s = cursors::entry (imageTypes[i]);
            const auto image = juce::ImageCache::getFromMemory (s.imageData, static_cast<int> (s.imageSize));
            const auto x0 = static_cast<int> (i % 6) * cell + 15, y0 = static_cast<int> (i / 6) * cell + 8;
            g.setColour (juce::Colour (0xffb0b0b0));
            g.fillRect (x0, y0, image.getWidth() * scale, image.getHeight() * scale);
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            g.drawImage (image, x0, y0, image.getWidth() * scale, image.getHeight() * scale,
                         0, 0, image.getWidth(), image.getHeight());
            const auto hx = static_cast<float> (x0 + s.hotSpotX * scale + scale / 2);
            const auto hy = static_cast<float> (y0 + s.hotSpotY * scale + scale / 2);
            g.setColour (juce::Colours::red);
            g.drawLine (hx - 8, hy, hx + 8, hy, 2.0f);
            g.drawLine (hx, hy - 8, hx, hy + 8, 2.0f);
            g.setColour (juce::Colours::black);
            g.setFont (13.0f);
            g.drawText (juce::String (imageNames[i]) + " " + juce::String (s.hotSpotX) + "," + juce::String (s.hotSpotY),
                        x0 - 10, y0 + 126, cell - 10, 16, juce::Justification::centredLeft);
        }
    }
};
} // namespace cursors_gui_test
} // namespace

using namespace cursors_gui_test;

// Outside the enumeration the arrow, 8 the pointing hand; every image type a cursor of its own.
TEST (CursorsGuiTest, GetGivesTheArrowOutsideTheTableAndImagesInside)
{
    const juce::MouseCursor arrow (juce::MouseCursor::NormalCursor);
    EXPECT_TRUE (cursors::get (cursors::normal) == arrow);
    EXPECT_TRUE (cursors::get (static_cast<cursors::Type> (13)) == arrow);
    EXPECT_TRUE (cursors::get (static_cast<cursors::Type> (-1)) == arrow);
    EXPECT_TRUE (cursors::get (cursors::pointingHand) == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    for (const auto type : imageTypes)
    {
        const auto cursor = cursors::get (type);
        EXPECT_TRUE (cursor != arrow) << type;
        EXPECT_TRUE (cursor != juce::MouseCursor (juce::MouseCursor::PointingHandCursor)) << type;
    }
}

// Attaching a tool sets its canvas's cursor; changing the tool's state sets a new one.
TEST (CursorsGuiTest, AToolSetsItsCanvasCursor)
{
    struct Pen final : Tool, ToolCanvas::HintsPainter
    {
        void connectToCanvas (ToolCanvas& canvas) { attachToCanvas (canvas, *this, cursors::pointingHand); }
        void handleMouseDown (const juce::MouseEvent&, const void*) override { setCanvasCursor (cursors::normal); }
        void handleMouseDrag (const juce::MouseEvent&) override {}
        void handleMouseUp (const juce::MouseEvent&) override {}
        void paintHints (ToolCanvas&, juce::Graphics&) override {}
    };

    ToolCanvas canvas;
    Pen pen;
    pen.connectToCanvas (canvas);
    EXPECT_TRUE (canvas.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    pen.handleMouseDown (quill::test::makeMouseEvent (canvas, { 1, 1 }), nullptr);
    EXPECT_TRUE (canvas.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NormalCursor));
}

// The sheet of the eleven image cursors, on screen, for a person to look at.
TEST (CursorsGuiTest, SheetOfCursorsOnScreen)
{
    Sheet sheet;
    sheet.setTopLeftPosition (30, 30);
    sheet.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    sheet.setVisible (true);
    quill::test::pumpMessagesFor (300);

    const auto shot = quill::test::captureScreen (sheet.getScreenBounds());
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "cursor-sheet");
    sheet.removeFromDesktop();

    // The pencil's point lies under its hot-spot cross: dark pixels around the cross's centre.
    const auto pencilCross = juce::Point<int> (3 * Sheet::cell + 15 + 4 * 4 + 2, 8 + 28 * 4 + 2);
    EXPECT_GT (quill::test::countPixels (shot, juce::Rectangle<int> (pencilCross.x - 4, pencilCross.y - 4, 9, 9),
                                         [] (juce::Colour c) { return c.getBrightness() < 0.2f; }),
               3);
}
} // namespace nox
