// Note shapes kept per size and colour: drawn anywhere they give exactly the pixels of the
// renderer's own rounded outline and fill, and a grid never shows a shape kept from before a
// change of size, zoom, selection or preview.
#include "products/nox/lanes/RollNoteShapes.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/model/CameraState.h"
#include "products/nox/lanes/RollGrid.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace nox::roll
{
namespace
{
namespace roll_note_shapes_test
{
using quill::test::PianoRollRig;

// Something to blend onto: stripes of opaque and half-transparent colours.
void paintStripes (juce::Graphics& g, int width, int height)
{
    for (int x = 0; x < width; x += 3)
    {
        g.setColour (juce::Colour::fromHSV (static_cast<float> (x % 97) / 97.0f, 0.6f, 0.8f, x % 2 == 0 ? 1.0f : 0.5f));
        g.fillRect (x, 0, 3, height);
    }
}

struct ShapeCase
{
    const char* what;
    bool outline;   // else a filled marker
    juce::Rectangle<float> area;
    float corner;
    juce::uint32 colour;
    juce::RectangleList<int> clip;   // none when empty
};

const juce::uint32 noteOutline = 0xcc000000, selectionBlue = 0xff3fa9f5, previewGreen = 0xff00ff00;

const ShapeCase shapeCases[] = {
    { "outline of a note", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, {} },
    { "far to the right", true, { 1501.5f, 7.5f, 39, 17 }, 1, noteOutline, {} },
    { "the narrowest note", true, { 30.5f, 30.5f, 2, 17 }, 1, noteOutline, {} },
    { "a note of no width", true, { 40.5f, 30.5f, 1, 17 }, 1, noteOutline, {} },
    { "a wide note", true, { 60.5f, 5.5f, 799, 21 }, 1, noteOutline, {} },
    { "a low row", true, { 70.5f, 40.5f, 25, 5 }, 1, noteOutline, {} },
    { "selected", true, { 10.5f, 10.5f, 39, 17 }, 1, selectionBlue, {} },
    { "dragged", true, { 10.5f, 10.5f, 39, 17 }, 1, previewGreen, {} },
    { "between pixels", true, { 10.75f, 10.5f, 39, 17 }, 1, noteOutline, {} },
    { "cut by the clip's right side", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, juce::Rectangle<int> (0, 0, 30, 60) },
    { "ending on the clip's right side", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, juce::Rectangle<int> (0, 0, 50, 60) },
    { "a pixel left of the clip's right side", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, juce::Rectangle<int> (0, 0, 51, 60) },
    { "cut by the clip's left side", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, juce::Rectangle<int> (11, 0, 90, 60) },
    { "cut by the clip's top and bottom", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, juce::Rectangle<int> (0, 11, 90, 15) },
    { "marker", false, { 12, 2, 40, 4 }, 2, 0xffe0614d, {} },
    { "narrow marker", false, { 12, 2, 3, 4 }, 2, 0xff903020, {} },
    { "marker of no width", false, { 12, 50, 2, 4 }, 2, 0xff903020, {} },
    { "wide marker", false, { 100, 52, 1200, 4 }, 2, 0x80e0614d, {} },
    { "marker cut by the clip", false, { 12, 2, 40, 4 }, 2, 0xffe0614d, juce::Rectangle<int> (20, 0, 20, 60) },
    { "marker cut by the clip's left side", false, { 12, 2, 40, 4 }, 2, 0xffe0614d, juce::Rectangle<int> (13, 0, 90, 60) },
};

// A clip of two parts with a gap through the note and marker.
juce::RectangleList<int> twoParts()
{
    juce::RectangleList<int> parts (juce::Rectangle<int> (0, 0, 25, 60));
    parts.add (juce::Rectangle<int> (29, 0, 100, 60));
    return parts;
}

// Every case drawn twice through one set of kept shapes (made, then taken again) gives the
// renderer's own pixels, the cases one after another so that shapes of other sizes and
// colours are held at the time.
TEST (RollNoteShapesTest, KeptShapesGiveTheRenderersOwnPixels)
{
    constexpr int width = 1600, height = 60;
    RollNoteShapes shapes;

    auto cases = std::vector<ShapeCase> (std::begin (shapeCases), std::end (shapeCases));
    cases.push_back ({ "a clip of two parts", true, { 10.5f, 10.5f, 39, 17 }, 1, noteOutline, twoParts() });
    cases.push_back ({ "marker in a clip of two parts", false, { 12, 2, 40, 4 }, 2, 0xffe0614d, twoParts() });

    for (const auto& c : cases)
    {
        const auto paint = [&] (bool kept)
        {
            return quill::test::paintToImage (width, height, [&] (juce::Graphics& g)
            {
                paintStripes (g, width, height);
                if (! c.clip.isEmpty())
                    g.reduceClipRegion (c.clip);
                const juce::Colour colour (c.colour);

                g.setColour (colour);

                if (kept && c.outline)
                    shapes.drawRoundedOutline (g, c.area, c.corner, 1.0f, colour);
                else if (kept)
                    shapes.fillRounded (g, c.area, c.corner, colour);
                else if (c.outline)
                    g.drawRoundedRectangle (c.area, c.corner, 1.0f);
                else
                    gfx::fillRoundedRect (g, c.area, c.corner, true, true, true, true);
            });
        };
        const auto expected = paint (false);
        EXPECT_EQ (quill::test::countDifferingPixels (expected, paint (true)), 0) << c.what << ", made";
        EXPECT_EQ (quill::test::countDifferingPixels (expected, paint (true)), 0) << c.what << ", taken again";
    }
}

// Zooming through ever new sizes does not pile shapes up.
TEST (RollNoteShapesTest, HoldsAtMostAFewHundredShapes)
{
    RollNoteShapes shapes;
    juce::Image image (juce::Image::ARGB, 100, 30, true);
    juce::Graphics g (image);

    for (int i = 0; i < 1000; ++i)
        shapes.drawRoundedOutline (g, { 0.5f, 0.5f, 2.0f + static_cast<float> (i) * 0.25f, 17 }, 1.0f, 1.0f,
                                   juce::Colours::black);

    EXPECT_LE (shapes.size(), 256u);
    EXPECT_GT (shapes.size(), 0u);
}

// A grid painted after each change, with the shapes it kept from before, shows what it shows
// with none kept: no outline or marker of an old size, zoom or colour is served.
TEST (RollNoteShapesTest, AGridNeverShowsAShapeKeptFromBeforeAChange)
{
    PianoRollRig rig;   // 4/4 bars of 160 px, rows of 18 px from pitch 127 down
    auto plain = rig.written (1, 0, 122, 512);
    auto other = rig.written (1, 512, 121, 256);
    auto phantom = rig.phantom (2, 0, 122, 512);
    rig.written (2, 512, 60, 256);    // below the rows: a marker
    rig.written (3, 0, 127, 700);     // in the top row
    auto high = rig.phantom (3, 256, 5, 300);
    rig.open (700, 200);
    auto& grid = rig.grid();
    const auto paint = [&] { return quill::test::paintToImage (700, 200, [&] (juce::Graphics& g) { grid.paint (g); }); };

    struct Step
    {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        { "as opened", [] {} },
        { "zoomed in", [&] { rig.camera.tree.setProperty (CameraState::zoomX, 0.3, nullptr); } },
        { "rows higher", [&] { rig.setVerticalZoom (1.5); } },
        { "rows lower", [&] { rig.setVerticalZoom (0.6); } },
        { "a note selected", [&] { plain.tree.setProperty (Note::selected, true, nullptr); } },
        { "a marker selected", [&] { high.tree.setProperty (Note::selected, true, nullptr); } },
        { "a phantom selected", [&] { phantom.tree.setProperty (Note::selected, true, nullptr); } },
        { "a note dragged", [&] { other.beginPreview(); other.updatePreview (2, 128, 384); } },
        { "the drag moved on", [&] { other.updatePreview (2, 256, 100); } },
        { "selection cleared", [&] { plain.tree.setProperty (Note::selected, false, nullptr); } },
        { "a note lengthened", [&] { plain.tree.setProperty (Note::dur, 900, nullptr); } },
        { "the grid resized", [&] { rig.setGridSize (500, 120); } },
        { "zoomed out", [&] { rig.camera.tree.setProperty (CameraState::zoomX, 0.05, nullptr); } },
    };

    for (const auto& step : steps)
    {
        step.change();
        const auto withKept = paint();
        grid.getNoteShapes().clear();
        EXPECT_EQ (quill::test::countDifferingPixels (withKept, paint()), 0) << step.what;
        EXPECT_GT (grid.getNoteShapes().size(), 0u) << step.what;
    }
}
} // namespace roll_note_shapes_test
} // namespace
} // namespace nox::roll
