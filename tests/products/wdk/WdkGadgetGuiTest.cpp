/*
 * Tests the whole tool window against the product's state and the requests it sends. The window is
 * opened through the product, its buttons are clicked or the state is changed directly, and each
 * test compares what is lit, stored, sent or painted. Buttons and state work both ways: a click
 * writes a property, and a property written from outside changes which button is lit. Sending is
 * separate from editing and happens on the Apply button. The last test shows the window on the
 * real screen and captures it there.
 */
#include "products/wdk/Wendrake.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"
#include "support/ProductFixture.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace wdk_gadget_test
{
using Type = Accidental::Type;

// The tool's own window, opened as the host's menu entry opens it, with its requests recorded.
struct WdkGadgetTest : quill::test::ProductFixture<Wendrake>
{
    WdkGadgetTest() : ProductFixture ("Wendrake") {}

    // Opens the window at the first call and returns the same one later, so a test can call it
    // freely. The state may be changed by hand before or after.
    WdkGadget& window()
    {
        if (product().getGadget() == nullptr)
            product().openInterface ("");
        return *product().getGadget();
    }
    juce::ValueTree state() { return product().getState(); }
};

TEST_F (WdkGadgetTest, IsLaidOutAsItsTableSays)
{
    auto& w = window();
    EXPECT_EQ (w.getWidth(), 510);
    EXPECT_EQ (w.getHeight(), 480);
    // The rows are measured from the body's corner, so they hold whatever frame the window has
    // round it.
    const auto area = w.getBodyClientArea().toNearestInt();
    const auto x = area.getX(), y = area.getY(), width = area.getWidth();
    // Bounds are relative to the parent. The first four rows therefore count from the window, the
    // last two from the target widget, whose width of 220 they share as 110 each.
    const std::pair<juce::Component*, juce::Rectangle<int>> rows[] {
        { &w.getSignatureBuilder(), { x, y + 30, width, 230 } },
        { &w.getApplySoundButton(), { x + 10, y + 320, 120, 30 } },
        { &w.getApplyTargetWidget(), { x + width - 230, y + 280, 220, 25 } },
        { &w.getApplyButton(), { x + width - 230, y + 315, 220, 45 } },
        { &w.getApplyTargetWidget().getAllStavesButton(), { 0, 0, 110, 25 } },
        { &w.getApplyTargetWidget().getSelectedStavesButton(), { 110, 0, 110, 25 } },
    };
    for (const auto& [component, bounds] : rows)
        EXPECT_EQ (component->getBounds(), bounds);

    // The options panel's colour under "OPTIONS", left of the buttons.
    const auto image = quill::test::paintComponent (w);
    // The first point is left of x + 130, where the sound button ends; the second is 15 pixels
    // beyond that edge and must already show another colour.
    EXPECT_EQ (image.getPixelAt (x + 70, y + 310), juce::Colour (WdkGadget::kOptionsPanelColor));
    EXPECT_NE (image.getPixelAt (x + 145, y + 310), juce::Colour (WdkGadget::kOptionsPanelColor));
}

TEST_F (WdkGadgetTest, ApplySoundStartsLitAndAClickWritesTheOpposite)
{
    auto& button = window().getApplySoundButton();
    // Nothing is stored at first, and the missing property reads as on. That is why the button is
    // lit and the first click writes false, not true.
    EXPECT_FALSE (state().hasProperty (State::applyPitchShift));
    EXPECT_TRUE (button.isPressed());

    const bool written[] { false, true, false };
    for (const auto expected : written)
    {
        quill::test::clickGadgetButton (button);
        EXPECT_EQ (state()[State::applyPitchShift], juce::var (expected));
        EXPECT_EQ (button.isPressed(), expected);
    }
    // The last click left it off, so this write has to light the button by itself, without a click
    // and without a turn of the message loop.
    state().setProperty (State::applyPitchShift, true, nullptr);
    EXPECT_TRUE (button.isPressed());
}

TEST_F (WdkGadgetTest, TheTargetButtonsLightByTheStoredTarget)
{
    auto& target = window().getApplyTargetWidget();
    auto& all = target.getAllStavesButton();
    auto& selected = target.getSelectedStavesButton();
    // No target has been chosen yet, which counts as all staves.
    EXPECT_TRUE (all.isPressed());
    EXPECT_FALSE (selected.isPressed());

    struct Case
    {
        GadgetButton* clicked;
        const char* written;
    };
    // The second click on the same button must leave it lit: the two choose between targets and
    // don't toggle.
    const Case clicks[] { { &selected, "SelectedStaves" }, { &selected, "SelectedStaves" }, { &all, "AllStaves" } };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE (c.written);
        quill::test::clickGadgetButton (*c.clicked);
        EXPECT_EQ (state()[State::applyTarget].toString(), c.written);
        // Compares button addresses, so exactly the clicked one may be lit.
        EXPECT_EQ (selected.isPressed(), c.clicked == &selected);
        EXPECT_EQ (all.isPressed(), c.clicked == &all);
    }

    // A change from outside is followed; an unknown text reads as all staves.
    const std::pair<const char*, bool> outside[] { { "SelectedStaves", true }, { "Staves", false } };
    for (const auto& [text, selectedLit] : outside)
    {
        // "SelectedStaves" comes first so that the unknown text after it has to move the light
        // back.
        state().setProperty (State::applyTarget, text, nullptr);
        EXPECT_EQ (selected.isPressed(), selectedLit) << text;
        EXPECT_EQ (all.isPressed(), ! selectedLit) << text;
    }
}

TEST_F (WdkGadgetTest, ApplySendsWhatTheWindowBuilt)
{
    auto& w = window();
    auto& view = w.getSignatureBuilder().getView();
    // A drop handed straight to the view, without a mouse: 24 pixels above the middle line are
    // four steps of 6, so pitch 41 becomes the 45 sent below.
    view.itemDropped ({ "Sharp", nullptr, { 300, view.getMiddleLineY() - 24 } });
    quill::test::clickGadgetButton (w.getApplyTargetWidget().getSelectedStavesButton());
    // A single click turns the sound off, since it starts lit.
    quill::test::clickGadgetButton (w.getApplySoundButton());
    // Building the signature and setting the options must send nothing by themselves.
    EXPECT_TRUE (sender.sent.empty());

    quill::test::clickGadgetButton (w.getApplyButton());
    // Unlike the option buttons, Apply doesn't stay lit after its click.
    EXPECT_FALSE (w.getApplyButton().isPressed());
    ASSERT_EQ (sender.sent.size(), 1u);
    const auto& arg = sender.sent[0].arg;
    EXPECT_EQ (sender.sent[0].method, "apply");
    EXPECT_EQ (arg["applyTarget"].toString(), "SelectedStaves");
    EXPECT_EQ (arg["applyPitchShift"], juce::var (false));
    // The signature travels as JSON text inside the argument, not as a nested array.
    EXPECT_EQ (arg["signatureJson"].toString(), R"([{"so": 0, "at": "Sharp", "sid": 262, "dp": 45, "mso": 1000}])");
}

// The window as the user sees it while a fourth chip is dragged over the staff.
TEST_F (WdkGadgetTest, ScreenshotWithThreeSlotsAndADragPreview)
{
    auto& w = window();
    w.setTopLeftPosition (40, 40);
    auto& view = w.getSignatureBuilder().getView();
    const std::pair<Type, int> slots[] { { Type::Sharp, 45 }, { Type::QuarterFlat, 42 }, { Type::Natural, 38 } };
    for (const auto& [type, pitch] : slots)
        view.insertNewSlot (type, pitch);
    // The slots went into the tree directly, and their frames follow only when the message loop
    // turns.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return view.getNumSlotWidgets() == 3; }));
    // The x of 300 doesn't place the preview, which stands at the next free slot; only the height
    // counts, here 18 pixels up for pitch 44.
    view.itemDragEnter ({ "QuarterSharp", nullptr, { 300, view.getMiddleLineY() - 18 } });

    // The preview's faint red ring left of the quarter sharp, at the fourth slot's centre.
    const auto ring = view.localPointToGlobal (view.getDragPreviewTarget() - juce::Point<int> (7, 0));
    // The ring's point is in screen coordinates and the picture starts at the window's corner, so
    // that corner is subtracted. Plain white would fail the test on green, which makes the
    // condition true only once the ring is painted.
    const auto shot = quill::test::captureScreenWhen (w.getScreenBounds(), [&] (const juce::Image& image) {
        const auto c = image.getPixelAt (ring.x - w.getScreenX(), ring.y - w.getScreenY());
        return c.getRed() > 240 && c.getGreen() < 215;
    });
    // Saved before the last check, so the picture is there to look at when that check fails.
    quill::test::saveArtifact (shot, "key-signature-window-drag-preview");
    const auto c = shot.getPixelAt (ring.x - w.getScreenX(), ring.y - w.getScreenY());
    EXPECT_TRUE (c.getRed() > 240 && c.getGreen() < 215) << c.toDisplayString (true);
}
} // namespace wdk_gadget_test
} // namespace
} // namespace wdk
