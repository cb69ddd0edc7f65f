/*
 * Checks where a tool's window appears and how it looks when it is shown with a saved state. Each
 * case fills a state tree, builds a new window from it, shows that window through the tool, and
 * compares its bounds with the monitor, the stored point or the centre of the screen. The windows
 * really go onto the desktop, so the test needs a display.
 */
#include "engine/gadget/Gadget2.h"
#include "engine/product/Product.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace product_show_gadget_gui_test
{
namespace
{
// Overrides just its code and names, which is enough to show a window; the tool is built directly,
// without a manager or registry.
class WindowedTool : public Product
{
public:
    juce::String getCode() const override { return "TST"; }
    juce::String getInternalName() const override { return "Tester"; }
    juce::String getDisplayName() const override { return "Tester"; }
};

TEST (ShowGadgetTest, PlacesTheWindowFromItsStateAndShowsItFramelessOnTop)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::ValueTree&)> prepare;
        enum { maximized, stored, centred } where;
    };
    const Case cases[] {
        { "maximized wins over a position", [] (juce::ValueTree& s) { s.setProperty ("maximized", true, nullptr);
                                                                       s.setProperty ("x", 40, nullptr);
                                                                       s.setProperty ("y", 50, nullptr); }, Case::maximized },
        { "stored position", [] (juce::ValueTree& s) { s.setProperty ("maximized", false, nullptr);
                                                       s.setProperty ("x", 40, nullptr);
                                                       s.setProperty ("y", 50, nullptr); }, Case::stored },
        { "x without y is centred", [] (juce::ValueTree& s) { s.setProperty ("x", 40, nullptr); }, Case::centred },
        { "nothing stored is centred", [] (juce::ValueTree&) {}, Case::centred },
    };

    WindowedTool tool;
    // A null window has to be accepted quietly; getting past this call is the whole check.
    tool.showGadget (nullptr, GadgetState()); // ignored

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::ValueTree state ("TOOL_STATE");
        // The tree is filled before the window is built from it, so the stored values are there
        // from the start.
        c.prepare (state);
        Gadget2 window (state);
        window.setBodyWidth (300);

        tool.showGadget (&window, state);

        const auto monitor = window.getParentMonitorArea();
        // totalArea is the whole primary display, including the space that panels take, so
        // centring is measured against the full screen.
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        switch (c.where)
        {
            case Case::maximized: EXPECT_EQ (window.getScreenBounds(), monitor); break;
            case Case::stored: EXPECT_EQ (window.getScreenPosition(), juce::Point<int> (40, 50)); break;
            case Case::centred: EXPECT_EQ (window.getScreenBounds().getCentre(), screen.getCentre()); break;
        }
        // A body width of 300 makes a window 310 wide, and placing it must not change that. The
        // maximized case is left out because there the window takes the monitor's size.
        if (c.where != Case::maximized)
        {
            EXPECT_EQ (window.getWidth(), 310) << "keeps its size";
        }

        ASSERT_TRUE (window.isOnDesktop());
        // The framework adds the semi-transparent flag itself for a window that is not opaque.
        EXPECT_EQ (window.getPeer()->getStyleFlags() & ~juce::ComponentPeer::windowIsSemiTransparent, 0)
            << "no frame, title bar or task bar entry";
        EXPECT_TRUE (window.isAlwaysOnTop());
        EXPECT_TRUE (window.isVisible());
        // Lets pending window messages run while the window still exists, as it is destroyed at
        // the end of this pass.
        quill::test::pumpMessagesFor (30);
    }
}
} // namespace
} // namespace product_show_gadget_gui_test
} // namespace
