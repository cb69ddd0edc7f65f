/*
 * Tests the older window base class through a small subclass that supplies its geometry, and
 * through plain instances where the defaults suffice. Layout is compared with fixed rectangles,
 * shadows by the alpha of painted pixels, and closing and dragging by mouse events passed straight
 * to the handlers. Two tests cover the tie between window and body: a body resized from outside is
 * put back, and one that outlives its window is left alone.
 */
#include "engine/gadget/Gadget.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_gui_test
{
namespace
{
using quill::test::makeMouseEvent;

// A first-generation window as the tools derive it: its own geometry, body and head.
class ToolWindow : public Gadget
{
public:
    // The sizes are stored in the initialiser list because the getters below return them, and the
    // constructor body already needs the geometry for the view size and the layout.
    ToolWindow (int head, int width, int height, bool withHead)
        : headHeight (head), bodyWidth (width), bodyHeight (height)
    {
        setSize (getViewWidth(), getViewHeight());
        if (withHead)
            setHead (&ownHead);
        setBody (&ownBody);
    }

    int getHeadHeight() override { return headHeight; }
    int getBodyHeight() override { return bodyHeight; }
    int getBodyWidth() override { return bodyWidth; }

    int headHeight, bodyWidth, bodyHeight;
    GadgetBody ownBody { *this };
    GadgetHead ownHead { *this };
};

TEST (GadgetTest, LayoutAndShadowsFromTheDerivedGeometry)
{
    struct Case
    {
        int head, width, height;
        bool withHead;
        juce::Rectangle<int> window, headBounds, body, close;
    };
    // The window is 10 wider than the body and 40 taller than head plus body: 200 x 206 with a
    // head of 70 gives 210 x 316. The body starts at 30 + head, here 100, and the head is 14
    // narrower than the body. A head also moves the close button, from width - 25 to width - 35.
    const Case cases[] {
        { 0, 200, 206, false, { 0, 0, 210, 246 }, {}, { 0, 30, 200, 206 }, { 175, 14, 20, 20 } },
        { 70, 200, 206, true, { 0, 0, 210, 316 }, { 7, 30, 186, 70 }, { 0, 100, 200, 206 }, { 165, 35, 20, 20 } },
        { 0, 240, 296, false, { 0, 0, 250, 336 }, {}, { 0, 30, 240, 296 }, { 215, 14, 20, 20 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + "x" + std::to_string (c.height) + " head " + std::to_string (c.head));
        ToolWindow window (c.head, c.width, c.height, c.withHead);
        EXPECT_EQ (window.getBounds(), c.window);
        EXPECT_EQ (window.ownBody.getBounds(), c.body);
        EXPECT_EQ (window.getCloseButtonBounds(), c.close);
        if (c.withHead)
        {
            EXPECT_EQ (window.ownHead.getBounds(), c.headBounds);
        }

        // Shadows: the body's 10 pixels right of and below it, the head's (20, 40, w - 20, hh).
        window.ownBody.setVisible (false);
        window.ownHead.setVisible (false);
        // Hidden children are not painted, so the samples below read what the window itself draws.
        const auto image = quill::test::paintComponent (window);
        // In the first case this is pixel (205, 143), inside the strip right of the 200 wide body.
        // The next check, at x = 5, is clear because the shadow is shifted right.
        EXPECT_NEAR (image.getPixelAt (c.width + 5, c.head + 40 + c.height / 2).getAlpha(), 77, 2);
        EXPECT_EQ (image.getPixelAt (5, c.head + 40 + c.height / 2).getAlpha(), 0);
        if (c.head > 0)
        {
            // With a head of 70 this samples (195, 75), inside the head's shadow from x = 20 to
            // 200; x = 15 lies just left of it.
            EXPECT_NEAR (image.getPixelAt (c.width - 5, 40 + c.head / 2).getAlpha(), 77, 2);
            EXPECT_EQ (image.getPixelAt (15, 40 + c.head / 2).getAlpha(), 0);
        }
    }
}

TEST (GadgetTest, ColoursAndGradientComeFromTheVirtualColour)
{
    // Overrides nothing but getColour(), so the end colour and the gradient must be derived from
    // it by the base class.
    struct Green : public Gadget
    {
        juce::Colour getColour() override { return juce::Colours::green; }
    } window;
    window.setSize (210, 246);
    EXPECT_EQ (window.getGradientEndColour(), juce::Colours::green.darker (0.3f));
    const auto gradient = window.getGradient();
    EXPECT_EQ (gradient.point2, juce::Point<float> (210, 0));
    EXPECT_EQ (gradient.getColourAtPosition (0.0), juce::Colours::green);
}

TEST (GadgetTest, NullBodyIsOnlyStored)
{
    Gadget window;
    window.setSize (210, 246);
    // Taken after setSize(), so the comparison at the end covers only the three null calls.
    const auto closeBefore = window.getCloseButtonBounds();
    window.setBody (nullptr);
    window.setHead (nullptr);
    window.addDragger (nullptr);
    // The one child is there without a head or body; the null arguments must not add to it.
    EXPECT_EQ (window.getNumChildComponents(), 1);
    EXPECT_EQ (window.getCloseButtonBounds(), closeBefore) << "no layout";
}

TEST (GadgetTest, BodyResizedFromOutsideIsLaidOutAgainButMovingItIsNot)
{
    ToolWindow window (0, 200, 206, false);
    // The changed size triggers a new layout, which restores position as well as size. The move
    // below keeps the size, so (3, 4) stays.
    window.ownBody.setSize (50, 50);
    EXPECT_EQ (window.ownBody.getBounds(), juce::Rectangle<int> (0, 30, 200, 206));
    window.ownBody.setTopLeftPosition (3, 4);
    EXPECT_EQ (window.ownBody.getBounds(), juce::Rectangle<int> (3, 4, 200, 206));
}

TEST (GadgetTest, CloseAndTheCloseButtonBothCallOnClose)
{
    ToolWindow window (70, 200, 206, true);
    window.close(); // nothing wired: nothing happens
    int closes = 0;
    window.onClose = [&closes] { ++closes; };
    window.close();
    EXPECT_EQ (closes, 1);

    GadgetCloseButton* button = nullptr;
    // The window offers the button through its list of children only, so it is found by type.
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<GadgetCloseButton*> (child))
            button = b;
    ASSERT_NE (button, nullptr);
    // Press and release make up one click, so the count goes from 1 to 2 and not further.
    button->mouseDown (makeMouseEvent (*button, { 5, 5 }));
    button->mouseUp (makeMouseEvent (*button, { 5, 5 }));
    EXPECT_EQ (closes, 2);
}

TEST (GadgetTest, BodyHeadAndExtraDraggersMoveTheWindow)
{
    ToolWindow window (70, 200, 206, true);
    juce::Component handle;
    window.addAndMakeVisible (handle);
    window.addDragger (&handle);
    window.setTopLeftPosition (0, 0);

    // The casts give the list a single element type. The position is read afresh in each round
    // because the previous source has already moved the window.
    for (auto* source : { (juce::Component*) &window.ownBody, (juce::Component*) &window.ownHead, &handle })
    {
        const auto before = window.getPosition();
        // The handler is called on the window while the event names the source component. Dragging
        // from (10, 10) to (15, 22) must move the window by (5, 12).
        window.mouseDown (makeMouseEvent (*source, { 10, 10 }));
        window.mouseDrag (makeMouseEvent (*source, { 15, 22 }));
        EXPECT_EQ (window.getPosition(), before + juce::Point<int> (5, 12));
    }
}

TEST (GadgetTest, BodyOutlivingTheWindowNoLongerPointsAtIt)
{
    auto window = std::make_unique<Gadget>();
    struct Colours : public IGadget
    {
        juce::Colour getColour() override { return juce::Colours::grey; }
        juce::Colour getGradientEndColour() override { return juce::Colours::black; }
        juce::ColourGradient getGradient() override { return {}; }
        void toggleDrawer() override {}
        void close() override {}
    } colours;
    // The body refers to this separate colour source instead of the window, so the reference stays
    // valid once the window is destroyed.
    GadgetBody body (colours);
    window->setBody (&body);
    window.reset();
    // With the window gone, resizing the body must not reach it (a use after free otherwise,
    // which the sanitizer build reports).
    body.setBounds (1, 2, 30, 40);
    EXPECT_EQ (body.getParentComponent(), nullptr);
    EXPECT_EQ (body.getBounds(), juce::Rectangle<int> (1, 2, 30, 40));
}
} // namespace
} // namespace gadget_gui_test
} // namespace
