// The roll's vertical viewport: clamping, zoom, following the staff's stored scroll position,
// centring, the lane header's keyboard and the lane's layout.
#include "products/nox/lanes/PianoRollKeyboard.h"
#include "products/nox/lanes/PianoRollLaneHeader.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::roll
{
namespace
{
namespace roll_port_test
{
using quill::test::PianoRollRig;

float storedScroll (const PianoRollRig& rig)
{
    return static_cast<float> (static_cast<double> (rig.staff.tree[Staff::pianoRollScrollY]));
}

// Notices whether a component asked to be repainted.
struct PortRepaintSpy final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++repaints;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++repaints;
        return true;
    }
    void releaseResources() override {}

    int repaints = 0;
};
} // namespace roll_port_test
} // namespace

using namespace roll_port_test;

// The largest position puts pitch 0's row on the bottom of the view at every zoom; a view
// taller than all rows stays at 0. The position goes to the staff and the scroll bar.
TEST (RollPortTest, ScrollPositionIsClamped)
{
    struct Case
    {
        double zoom;
        int height;
        float wanted, expected;
    };
    const Case cases[] = {
        { 2.0, 400, 5000, 2104 },
        { 0.5, 400, 5000, 1504 },
        { 1.0, 400, 5000, 1904 },
        { 1.0, 400, -30, 0 },
        { 1.0, 400, 333.25f, 333.25f },
        { 0.1, 400, 500, 0 },    // 4000 document pixels shown
        { 1.0, 2304, 10, 0 },
    };

    for (const auto& c : cases)
    {
        PianoRollRig rig;
        rig.setVerticalZoom (c.zoom);
        rig.open (400, c.height);
        rig.port().setScrollDocY (c.wanted);

        EXPECT_EQ (rig.port().getScrollDocY(), c.expected) << c.zoom << " " << c.wanted;
        EXPECT_EQ (storedScroll (rig), c.expected) << c.zoom << " " << c.wanted;
        const auto range = rig.port().getScrollBar().getCurrentRange();
        EXPECT_DOUBLE_EQ (range.getStart(), c.expected);
        EXPECT_NEAR (range.getLength(), std::min (2304.0, c.height / c.zoom), 1e-3);
    }

    PianoRollRig rig;
    rig.setVerticalZoom (2.0);
    rig.open (400, 400);
    rig.port().setScrollDocY (5000);
    EXPECT_FLOAT_EQ (rig.port().getKeyViewY (0) + rig.port().getKeyViewHeight(), 400.0f)
        << "pitch 0 ends at the bottom of the view";
}

// 0, absent, negative or no number reads as zoom 1; a change keeps the document y at the
// middle of the view where it was, and resets the scroll bar's step.
TEST (RollPortTest, VerticalZoom)
{
    for (const auto zoom : { std::optional<double>(), std::optional<double> (0.0), std::optional<double> (-2.0),
                             std::optional<double> (std::nan ("")) })
    {
        PianoRollRig rig;
        if (zoom.has_value())
            rig.setVerticalZoom (*zoom);
        rig.open (400, 400);
        EXPECT_EQ (rig.port().getZoomY(), 1.0f);
        EXPECT_EQ (rig.port().getKeyViewHeight(), 18.0f);
    }

    PianoRollRig rig;
    rig.open (400, 400);
    rig.port().setScrollDocY (500);   // 700 at the middle
    int callbacks = 0;
    rig.port().scrollCallback = [&] { ++callbacks; };

    rig.setVerticalZoom (2.0);
    EXPECT_EQ (rig.port().getScrollDocY(), 600.0f);
    EXPECT_FLOAT_EQ (rig.port().viewToDocY (200), 700.0f);
    EXPECT_DOUBLE_EQ (rig.port().getScrollBar().getSingleStepSize(), 50.0);
    EXPECT_GE (callbacks, 1);

    rig.setVerticalZoom (0.5);   // 800 rows fit; the middle would need 300, the clamp allows 1504
    EXPECT_EQ (rig.port().getScrollDocY(), 300.0f);
    EXPECT_FLOAT_EQ (rig.port().viewToDocY (200), 700.0f);
}

// The port reads its position from the staff when built; a later write from outside is
// followed even beyond the clamp range, and the port's own write comes back without effect.
TEST (RollPortTest, FollowsTheStaffsStoredPosition)
{
    PianoRollRig rig;
    rig.staff.tree.setProperty (Staff::pianoRollScrollY, 250.0, nullptr);
    rig.open (400, 200);
    EXPECT_EQ (rig.port().getScrollDocY(), 250.0f);

    int callbacks = 0;
    rig.port().scrollCallback = [&] { ++callbacks; };
    rig.staff.tree.setProperty (Staff::pianoRollScrollY, 5000.0, nullptr);
    EXPECT_EQ (rig.port().getScrollDocY(), 5000.0f) << "not clamped";
    EXPECT_DOUBLE_EQ (rig.port().getScrollBar().getCurrentRange().getStart(), 2104.0)
        << "the bar itself keeps inside its limits";
    EXPECT_EQ (callbacks, 1);

    rig.port().setScrollDocY (300);
    EXPECT_EQ (callbacks, 2) << "one call for the port's own write";
    EXPECT_EQ (storedScroll (rig), 300.0f);

    rig.staff.tree.removeProperty (Staff::pianoRollScrollY, nullptr);
    EXPECT_EQ (rig.port().getScrollDocY(), 0.0f) << "absent reads 0";
    EXPECT_EQ (callbacks, 3);
}

// Centring puts the middle of the row of the notes' mean pitch (half to even) at the middle
// of the view, middle C without notes, within the clamp; the scroll bar moves it later.
TEST (RollPortTest, CentresOnTheMeanPitch)
{
    struct Case
    {
        const char* what;
        std::vector<int> pitches;
        double zoom;
        float expected;
    };
    const Case cases[] = {
        { "no notes: row 67", {}, 1.0, 67 * 18 - 200 + 9 },
        { "60, 64, 67: row 63", { 60, 64, 67 }, 1.0, 63 * 18 - 200 + 9 },
        { "62.5 to 62", { 62, 63 }, 1.0, 65 * 18 - 200 + 9 },
        { "63.5 to 64", { 63, 64 }, 1.0, 63 * 18 - 200 + 9 },
        { "zoom 2: row 67", {}, 2.0, 67 * 18 - 100 + 9 },
        { "high notes, clamped at 0", { 127 }, 1.0, 0 },
        { "low notes, clamped at the bottom", { 0, 1 }, 1.0, 2304 - 400 },
    };

    for (const auto& c : cases)
    {
        PianoRollRig rig;
        for (const auto pitch : c.pitches)
            rig.phantom (1, 0, pitch, 256);
        rig.setVerticalZoom (c.zoom);
        rig.open (400, 400);
        rig.port().setScrollDocY (17);

        rig.port().centerContentVertically();
        EXPECT_EQ (rig.port().getScrollDocY(), 17.0f) << c.what << ": not before the message loop";
        quill::test::pumpMessagesUntil ([&] { return rig.port().getScrollDocY() != 17.0f; }, 2000);
        EXPECT_FLOAT_EQ (rig.port().getScrollDocY(), c.expected) << c.what;
        EXPECT_FLOAT_EQ (storedScroll (rig), c.expected) << c.what;
    }
}

// The grid takes the lane but the 20-px scroll bar on the right; the header's keyboard fills
// the header and repaints when the wired port scrolls, also after the keyboard was replaced.
TEST (RollPortTest, LayoutAndTheHeadersKeyboard)
{
    PianoRollRig rig;
    rig.open (400, 300);
    EXPECT_EQ (rig.port().getBounds(), juce::Rectangle<int> (0, 0, 420, 300));
    EXPECT_EQ (rig.grid().getBounds(), juce::Rectangle<int> (0, 0, 400, 300));
    EXPECT_EQ (rig.port().getScrollBar().getBounds(), juce::Rectangle<int> (400, 0, 20, 300));
    EXPECT_EQ (rig.port().getIRollGrid(), &rig.grid());
    EXPECT_EQ (rig.port().getWorkingMode(), 0);

    PianoRollLaneHeader header;
    header.setSize (60, 300);
    EXPECT_EQ (header.getKeyboard(), nullptr);
    header.setRollPort (rig.port());
    header.wireRollPortScrollRepaint (rig.port());
    header.setRollPort (rig.port());
    auto* keyboard = header.getKeyboard();
    ASSERT_NE (keyboard, nullptr);
    EXPECT_EQ (keyboard->getBounds(), header.getLocalBounds());
    EXPECT_TRUE (keyboard->isVisible());
    EXPECT_EQ (header.getNumChildComponents(), 1);

    auto* spy = new PortRepaintSpy();
    keyboard->setCachedComponentImage (spy);
    rig.port().setScrollDocY (120);
    EXPECT_GE (spy->repaints, 1);
    keyboard->setCachedComponentImage (nullptr);
}
} // namespace nox::roll
