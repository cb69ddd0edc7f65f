/*
 * Tests the pieces that make up a gadget window: body, head, close button and side drawer. Each
 * piece gets its colours from a fake gadget, is sized by hand and painted into an image, and
 * single pixels are then compared with the expected colours. Layout is checked through the
 * rectangles the pieces report, and input by calling the mouse handlers directly. The tests also
 * fix who owns what: drawer content and background images stay with the caller, and a click
 * callback may destroy its button.
 */
#include "engine/gadget/GadgetBody.h"
#include "engine/gadget/GadgetCloseButton.h"
#include "engine/gadget/GadgetDrawerViewPort.h"
#include "engine/gadget/GadgetHead.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_parts_gui_test
{
namespace
{
using quill::test::argbAt;
using quill::test::countPixels;
using quill::test::makeMouseEvent;
using quill::test::paintComponent;

// A window as the parts see it, with colours far enough apart to tell them by their pixels.
struct FakeGadget : public IGadget
{
    juce::Colour getColour() override { return start; }
    juce::Colour getGradientEndColour() override { return end; }
    // The gradient runs horizontally from x = 0 to width, so a test that samples it must give its
    // component the same width of 200.
    juce::ColourGradient getGradient() override { return { start, 0.0f, 0.0f, end, (float) width, 0.0f, false }; }
    void toggleDrawer() override {}
    void close() override {}

    juce::Colour start { 0xff3fa9f5 };
    juce::Colour end { 0xff202060 };
    int width = 200;
};

// Compares channel by channel, alpha included. The casts to int come before the subtraction, so a
// smaller first value gives a negative difference for abs to handle. The tolerance absorbs
// rounding in gradients and blending.
bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
           && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
           && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance
           && std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance;
}

TEST (GadgetBodyTest, FrontAndClientAreasNeverGoNegative)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<float> front, client;
    };
    // The front starts 6 pixels down and the client area lies 10 further in on each side: 206 - 6
    // = 200 high, then 200 - 20 = 180. At height 15 the front keeps 9, and 9 - 20 is held at 0.
    // Only the sizes are clamped; the origins stay at (0, 6) and (10, 16).
    const Case cases[] { { 200, 206, { 0, 6, 200, 200 }, { 10, 16, 180, 180 } },
                         { 200, 15, { 0, 6, 200, 9 }, { 10, 16, 180, 0 } },
                         { 15, 4, { 0, 6, 15, 0 }, { 10, 16, 0, 0 } } };
    FakeGadget gadget;
    GadgetBody body (gadget);
    for (const auto& c : cases)
    {
        body.setSize (c.w, c.h);
        EXPECT_EQ (body.getFrontBounds(), c.front) << c.w << "x" << c.h;
        EXPECT_EQ (body.getClientArea(), c.client) << c.w << "x" << c.h;
    }
}

// Logs the overlay hook in the same list as the onPaint callback, so that one comparison proves
// both that they run and in which order.
class RecordingBody : public GadgetBody
{
public:
    using GadgetBody::GadgetBody;
    void paintOverlays (juce::Graphics&) override { calls.add ("overlays"); }
    juce::StringArray calls;
};

TEST (GadgetBodyTest, PaintsShelfGradientFaceHighlightThenItsHooks)
{
    FakeGadget gadget;
    RecordingBody body (gadget);
    body.setSize (200, 100);
    body.onPaint = [&body] (juce::Graphics&) { body.calls.add ("onPaint"); };

    const auto image = paintComponent (body);
    EXPECT_EQ (body.calls, juce::StringArray ({ "overlays", "onPaint" }));

    // Row 3 is above the front area, which starts at y = 6, so this pixel belongs to the shelf
    // alone.
    EXPECT_TRUE (near (image.getPixelAt (100, 3), gadget.start.darker (0.7f))) << "shelf";
    EXPECT_EQ (argbAt (image, 2, 1), 0u) << "the shelf is 8 pixels shorter at its top ends";
    EXPECT_LT (image.getPixelAt (100, 5).getBrightness(), image.getPixelAt (100, 3).getBrightness() - 0.05f)
        << "shelf outline";
    // The face runs from the start colour at the left to the end colour at the right.
    const juce::ColourGradient gradient = gadget.getGradient();
    // A pixel is sampled at its centre, so column 30 lies at 30.5 of the 200 pixels across.
    EXPECT_TRUE (near (image.getPixelAt (30, 50), gradient.getColourAtPosition (30.5 / 200)));
    EXPECT_TRUE (near (image.getPixelAt (170, 50), gradient.getColourAtPosition (170.5 / 200)));
    // Outline visible along the left, right and bottom edges.
    EXPECT_TRUE (near (image.getPixelAt (0, 50), juce::Colours::black));
    EXPECT_TRUE (near (image.getPixelAt (199, 50), juce::Colours::black));
    EXPECT_TRUE (near (image.getPixelAt (100, 99), juce::Colours::black));
    // Full transparency here means that the face is clipped to the rounded shape and does not
    // spill into the corner.
    EXPECT_EQ (argbAt (image, 0, 99), 0u) << "rounded bottom corner";
    // The highlight bar lies lighter over the face.
    EXPECT_GT (image.getPixelAt (100, 10).getBrightness(), image.getPixelAt (100, 14).getBrightness() + 0.1f);
}

TEST (GadgetBodyTest, BackgroundImageReplacesTheGradient)
{
    FakeGadget gadget;
    GadgetBody body (gadget);
    body.setSize (200, 100);
    // Larger than the body in both directions and of one colour, so both sample points must be
    // plain orange wherever the picture is placed.
    juce::Image picture (juce::Image::ARGB, 300, 300, true);
    picture.clear (picture.getBounds(), juce::Colours::orange);
    // The body gets the address of an image on the stack: it must not delete it, and the image has
    // to outlive its use for painting. Passing null further down detaches it and brings the
    // gradient back.
    body.setBackgroundImage (&picture);

    const auto image = paintComponent (body);
    EXPECT_EQ (argbAt (image, 30, 50), juce::Colours::orange.getARGB());
    EXPECT_EQ (argbAt (image, 170, 50), juce::Colours::orange.getARGB());
    EXPECT_EQ (argbAt (image, 0, 99), 0u) << "cut to the rounded bottom corners";

    body.setBackgroundImage (nullptr);
    EXPECT_TRUE (near (paintComponent (body).getPixelAt (30, 50), gadget.getGradient().getColourAtPosition (30.5 / 200)));
}

TEST (GadgetHeadTest, OwnColourPaintsFlatAndNoColourReturnsToTheGradient)
{
    FakeGadget gadget;
    GadgetHead head (gadget);
    head.setSize (200, 70);

    // The two samples are far apart because a gradient would differ between them, while an own
    // colour must be identical at both.
    head.setColor (juce::Colours::red);
    auto image = paintComponent (head);
    EXPECT_EQ (argbAt (image, 20, 35), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 180, 35), 0xffff0000u);
    EXPECT_TRUE (near (image.getPixelAt (100, 0), juce::Colours::black)) << "outline";
    EXPECT_EQ (argbAt (image, 0, 0), 0u) << "rounded top corner";
    // Only the alpha byte is compared, since the outline may colour this pixel; it has to be
    // opaque, unlike the rounded top corner.
    EXPECT_EQ (argbAt (image, 0, 69) >> 24, 0xffu) << "square bottom corner";

    head.setColor (std::nullopt);
    image = paintComponent (head);
    EXPECT_TRUE (near (image.getPixelAt (20, 35), gadget.getGradient().getColourAtPosition (20.5 / 200)));
    EXPECT_TRUE (near (image.getPixelAt (180, 35), gadget.getGradient().getColourAtPosition (180.5 / 200)));
}

TEST (GadgetCloseButtonTest, ColourFollowsHoverAndPress)
{
    FakeGadget gadget;
    GadgetCloseButton button (gadget);
    button.setSize (20, 20);
    // The pixel (2, 17) is close to the corner and clear of the cross, so it shows the fill colour
    // alone.
    const auto fill = [&] { return paintComponent (button).getPixelAt (2, 17); };

    EXPECT_EQ (fill(), gadget.end) << "at rest";
    button.mouseEnter (makeMouseEvent (button, { 10, 10 }));
    EXPECT_EQ (fill(), gadget.start) << "hovered";
    button.mouseDown (makeMouseEvent (button, { 10, 10 }));
    // The start colour appears only while the button is hovered and not pressed; a press brings
    // back the end colour even under the pointer.
    EXPECT_EQ (fill(), gadget.end) << "hovered and pressed";
    button.mouseExit (makeMouseEvent (button, { 30, 30 }));
    EXPECT_EQ (fill(), gadget.end) << "pressed, pointer gone";
    button.mouseUp (makeMouseEvent (button, { 30, 30 }));
    EXPECT_EQ (fill(), gadget.end) << "released outside";
}

TEST (GadgetCloseButtonTest, TheCrossMovesOnePixelUnderThePress)
{
    FakeGadget gadget;
    GadgetCloseButton button (gadget);
    button.setSize (20, 20);

    const auto resting = paintComponent (button);
    // Pressed without a mouseEnter first, so the fill is the end colour in both images and the
    // cross is the only thing that can differ.
    button.mouseDown (makeMouseEvent (button, { 10, 10 }));
    const auto pressed = paintComponent (button);

    // Neither gadget colour passes, as their red parts are 0x3f and 0x20, so the count contains
    // pixels of the cross and not of the fill.
    const auto whitish = [] (juce::Colour c) { return c.getRed() > 180 && c.getGreen() > 180 && c.getBlue() > 180; };
    const auto cross = countPixels (resting, { 3, 3, 14, 14 }, whitish);
    EXPECT_GT (cross, 8) << "the cross image is drawn in the middle";
    EXPECT_EQ (countPixels (resting, { 0, 0, 20, 4 }, whitish), 0) << "and nowhere near the edges";
    // Each pixel of the resting image must reappear one to the right and one down in the pressed
    // image. The range stops at 15, so the shifted position goes no further than 16 and stays off
    // the button's edge.
    for (int y = 3; y < 16; ++y)
        for (int x = 3; x < 16; ++x)
            EXPECT_EQ (pressed.getPixelAt (x + 1, y + 1), resting.getPixelAt (x, y)) << x << "," << y;
}

TEST (GadgetCloseButtonTest, ReleaseAnywhereAfterAPressClicksAndTheCallbackMayDeleteTheButton)
{
    FakeGadget gadget;
    auto button = std::make_unique<GadgetCloseButton> (gadget);
    button->setSize (20, 20);
    int clicks = 0;
    // Resetting the pointer destroys the button in the middle of its own mouseUp, so that handler
    // must not touch the button once the callback has returned.
    button->onClick = [&] {
        ++clicks;
        button.reset();
    };

    button->mouseDown (makeMouseEvent (*button, { 10, 10 }));
    EXPECT_EQ (clicks, 0);
    // The position is outside the 20 x 20 button and still counts as a click: what matters is that
    // the press began on it.
    button->mouseUp (makeMouseEvent (*button, { 80, -40 })); // released far outside
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (button, nullptr);
}

TEST (GadgetDrawerTest, ViewPortContentAndRailOnEitherSide)
{
    struct Case
    {
        GadgetDrawer::Orientation side;
        juce::Rectangle<int> viewPort, content, rail;
    };
    // The view port is 240 + 10 for the rail = 250 wide, and stands 5 pixels inside the window's
    // top and bottom: 300 + 5 = 305 and 280 - 10 = 270. On the left it ends at the window's edge,
    // 500 - 250 = 250; on the right it starts there, 500 + 340 = 840. The rail takes the outer 10
    // pixels, and the content keeps 10 free above and below.
    const Case cases[] { { GadgetDrawer::Orientation::left, { 250, 305, 250, 270 }, { 10, 10, 240, 250 }, { 0, 0, 10, 270 } },
                         { GadgetDrawer::Orientation::right, { 840, 305, 250, 270 }, { 0, 10, 240, 250 }, { 240, 0, 10, 270 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.side == GadgetDrawer::Orientation::left ? "left" : "right");
        FakeGadget gadget;
        GadgetDrawerViewPort port (gadget);
        // A plain component paints nothing, so the pixels sampled in its area show the drawer's
        // own background and shading.
        juce::Component content;
        port.setDrawerContent (&content);
        port.setDrawerOrientation (c.side);
        port.setDrawerClientAreaSize (240);

        EXPECT_EQ (port.calcBoundsOnDesktop ({ 500, 300, 340, 280 }), c.viewPort);
        auto& drawer = port.getDrawer();
        // Content and rail are laid out from the drawer's size, so it gets the calculated size
        // before the bounds are read.
        drawer.setSize (c.viewPort.getWidth(), c.viewPort.getHeight());
        EXPECT_EQ (content.getBounds(), c.content);
        EXPECT_EQ (drawer.getRailArea(), c.rail);

        const auto image = paintComponent (drawer);
        const auto railCentre = c.rail.getCentre();
        EXPECT_EQ (image.getPixelAt (railCentre.x, railCentre.y), gadget.start) << "rail";
        EXPECT_TRUE (near (image.getPixelAt (c.content.getCentreX(), 5), juce::Colours::transparentBlack)) << "open above the content";
        EXPECT_LT (image.getPixelAt (11, 100).getBrightness(), image.getPixelAt (20, 100).getBrightness()) << "shade stripe";
    }
}

TEST (GadgetDrawerTest, NewContentReplacesTheOldWithoutDeletingIt)
{
    FakeGadget gadget;
    GadgetDrawer drawer (gadget);
    drawer.setSize (210, 200);
    auto first = std::make_unique<juce::Component>();
    juce::Component second;

    // The drawer takes a plain pointer and makes the content its visible child, but ownership
    // stays here.
    drawer.setContent (first.get());
    EXPECT_EQ (first->getParentComponent(), &drawer);
    EXPECT_TRUE (first->isVisible());

    drawer.setContent (&second);
    EXPECT_EQ (first->getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &drawer);
    EXPECT_EQ (drawer.getContent(), &second);
    // With the rail on the left, 210 - 10 leaves a width of 200, and 200 - 20 a height of 180. The
    // new content is laid out at once, without another resize.
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (10, 10, 200, 180));

    drawer.setContent (nullptr);
    EXPECT_EQ (drawer.getContent(), nullptr);
    EXPECT_EQ (drawer.getNumChildComponents(), 0);
    first.reset(); // still ours to delete
}
} // namespace
} // namespace gadget_parts_gui_test
} // namespace
