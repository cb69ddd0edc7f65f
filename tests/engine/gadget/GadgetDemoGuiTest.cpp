// Puts both generations of tool window on the screen as a tool would, with a drawer open,
// and keeps a screenshot of each (test binary folder / artifacts) for people to look at.
#include "engine/gadget/Gadget.h"
#include "engine/gadget/Gadget2.h"
#include "engine/product/Product.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace gadget_demo_gui_test
{
namespace
{
using quill::test::captureScreen;
using quill::test::pumpMessagesFor;
using quill::test::saveArtifact;

class DemoTool : public Product
{
public:
    juce::String getCode() const override { return "DMO"; }
    juce::String getInternalName() const override { return "Demo"; }
    juce::String getDisplayName() const override { return "Demo"; }
};

// A second-generation window with a head, a title, a widget on the body and a drawer.
class DemoWindow : public Gadget2
{
public:
    explicit DemoWindow (GadgetState state) : Gadget2 (state)
    {
        setHeadVisible (true);
        setBodyWidth (300);
        setBodyHeight (220);
        setGradient (juce::Colour (0xff3fa9f5), juce::Colour (0xff1c4f80));
        addAndMakeVisible (caption);
        caption.setColour (juce::Label::textColourId, juce::Colours::white);
        drawerLabel.setColour (juce::Label::textColourId, juce::Colours::white);
        setDrawer (&drawerLabel, GadgetDrawer::Orientation::left, 160);
        afterResized();
    }

    void afterResized() override
    {
        caption.setBounds (getBodyClientArea().withTrimmedTop (40).toNearestInt().withHeight (24));
    }

    void paintOverlays (juce::Graphics& g) override
    {
        g.setColour (juce::Colours::white);
        paintOverlayTitle (g, "Harp Pedals");
    }

    juce::Label caption { {}, "D C B | E F G A" };
    juce::Label drawerLabel { {}, "Drawer content" };
};

// A first-generation window as the older tools derive it: own head and body.
class DemoGadget : public Gadget
{
public:
    DemoGadget()
    {
        setSize (getViewWidth(), getViewHeight());
        setHead (&ownHead);
        setBody (&ownBody);
    }

    juce::Colour getColour() override { return juce::Colour (0xfff7931e); }
    int getHeadHeight() override { return 70; }
    int getBodyWidth() override { return 240; }
    int getBodyHeight() override { return 200; }

    GadgetHead ownHead { *this };
    GadgetBody ownBody { *this };
};

bool near (juce::Colour a, juce::Colour b)
{
    return std::abs ((int) a.getRed() - (int) b.getRed()) <= 6 && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= 6
           && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= 6;
}

TEST (GadgetDemoTest, BothGenerationsOnScreenWithAnOpenDrawer)
{
    juce::ValueTree state ("DEMO_STATE");
    state.setProperty (GadgetState::x, 400, nullptr);
    state.setProperty (GadgetState::y, 120, nullptr);

    DemoTool tool;
    DemoWindow window (state);
    tool.showGadget (&window, state);
    window.toggleDrawer();

    DemoGadget old;
    old.setTopLeftPosition (900, 120);
    old.addToDesktop (0);
    old.setAlwaysOnTop (true);
    old.setVisible (true);

    // Wait for the slide to end, then for the screen to show it (the machine may be busy).
    auto& drawer = window.getDrawerViewPort()->getDrawer();
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return drawer.getBounds() == drawer.getParentComponent()->getLocalBounds(); }, 5000));

    const auto secondArea = juce::Rectangle<int> (400 - 180, 100, 180 + 330, 340);
    const auto bodyOnScreen = window.getBodyBounds() + window.getScreenPosition();
    const auto port = window.getDrawerViewPort()->getScreenBounds();
    EXPECT_EQ (port.getRight(), bodyOnScreen.getX()) << "the drawer stands left of the body";
    const auto local = [&] (juce::Point<int> screen) { return screen - secondArea.getPosition(); };
    const auto inContent = local ({ port.getRight() - 20, port.getBottom() - 20 });
    const auto inRail = local ({ port.getX() + 5, port.getCentreY() });
    const auto inFace = local ({ bodyOnScreen.getX() + 40, bodyOnScreen.getBottom() - 30 });

    // The drawer's content area shows the window's end colour, its rail (outer side) the
    // start colour, and the body's face the window's gradient.
    juce::Image second;
    const auto drawn = [&] {
        second = captureScreen (secondArea);
        return second.isValid() && near (second.getPixelAt (inContent.x, inContent.y), window.getGradientEndColour())
               && near (second.getPixelAt (inRail.x, inRail.y), window.getColour())
               && near (second.getPixelAt (inFace.x, inFace.y),
                        window.getGradient().getColourAtPosition ((40.5 + bodyOnScreen.getX() - window.getScreenX()) / 310.0));
    };
    EXPECT_TRUE (quill::test::pumpMessagesUntil (drawn, 5000));
    const auto first = captureScreen ({ 890, 100, 270, 330 });
    saveArtifact (second, "gadget2-with-drawer");
    saveArtifact (first, "gadget-first-generation");

    // The first generation's head in its gradient, orange at the left.
    const auto head = old.ownHead.getScreenBounds();
    EXPECT_TRUE (near (first.getPixelAt (head.getX() + 3 - 890, head.getCentreY() - 100),
                       old.getGradient().getColourAtPosition ((head.getX() + 3.5 - 900) / old.getWidth())));
}
} // namespace
} // namespace gadget_demo_gui_test
} // namespace
