#include "products/wdk/SignatureView.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace signature_view_test
{
using Type = Accidental::Type;
using Details = juce::DragAndDropTarget::SourceDetails;

// A view as the window sizes it (its middle line at y 70) over a signature of its own.
struct SignatureViewTest : ::testing::Test
{
    SignatureViewTest() { view.setSize (480, 140); }

    void addSlots (std::initializer_list<std::pair<Type, int>> slots)
    {
        for (const auto& [type, pitch] : slots)
            view.insertNewSlot (type, pitch);
        view.syncFromState();
    }

    juce::ValueTree slotList() { return Signature (signatureTree).getSlotList(); }

    juce::ValueTree signatureTree { Signature::type };
    SignatureView view { Signature (signatureTree) };
};

TEST_F (SignatureViewTest, TheDropHeightGivesThePitchAHalfStepGoingToTheEvenNeighbour)
{
    ASSERT_EQ (view.getMiddleLineY(), 70);
    struct Case
    {
        int pixelsAboveMiddleLine;
        int pitch;
    };
    const Case cases[] {
        { 0, 41 }, { 12, 43 }, { 3, 42 }, { 9, 42 }, { -3, 40 }, { -9, 40 }, { 24, 45 }, { -24, 37 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.pixelsAboveMiddleLine);
        const auto before = slotList().getNumChildren();
        view.itemDropped (Details ("Flat", nullptr, { 300, 70 - c.pixelsAboveMiddleLine }));
        ASSERT_EQ (slotList().getNumChildren(), before + 1);
        const SignatureSlot added (slotList().getChild (before));
        EXPECT_EQ (added.getDiatonicPitch(), c.pitch);
        EXPECT_EQ (added.getAccidentalType(), Type::Flat);
        EXPECT_EQ (added.getSortOrder(), before);
    }
}

TEST_F (SignatureViewTest, OnlyAnAccidentalsNameIsTaken)
{
    struct Case
    {
        juce::var description;
        bool taken;
    };
    const Case cases[] { { "QuarterSharp", true }, { "Natural", true }, { "sharp", false }, { "", false }, { 1, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description.toString());
        const Details details (c.description, nullptr, { 300, 58 });
        EXPECT_EQ (view.isInterestedInDragSource (details), c.taken);
        view.itemDragEnter (details);
        EXPECT_EQ (view.getDragPreview().has_value(), c.taken);
        const auto before = slotList().getNumChildren();
        view.itemDropped (details);
        EXPECT_FALSE (view.getDragPreview().has_value());
        EXPECT_EQ (slotList().getNumChildren(), before + (c.taken ? 1 : 0));
    }
}

TEST_F (SignatureViewTest, ThePreviewMarksTheNextFreeSlotUntilTheDragLeaves)
{
    addSlots ({ { Type::Sharp, 45 }, { Type::Flat, 41 }, { Type::Natural, 38 } });
    ASSERT_EQ (view.getNumSlotWidgets(), 3);

    view.itemDragEnter (Details ("Sharp", nullptr, { 400, 58 }));
    ASSERT_TRUE (view.getDragPreview().has_value());
    EXPECT_EQ (view.getDragPreview()->diatonicPitch, 43);
    EXPECT_EQ (view.getDragPreviewTarget(), juce::Point<int> (182, 58));
    view.itemDragMove (Details ("Sharp", nullptr, { 10, 88 }));
    EXPECT_EQ (view.getDragPreviewTarget(), juce::Point<int> (182, 88));

    // The faint red circle is drawn round the target, left of the sharp's ink.
    const auto shown = quill::test::paintComponent (view);
    const auto ring = shown.getPixelAt (182 - 7, 88);
    EXPECT_GT (ring.getRed(), 240) << ring.toDisplayString (true);
    EXPECT_LT (ring.getGreen(), 215) << ring.toDisplayString (true);
    EXPECT_NEAR (ring.getGreen(), ring.getBlue(), 2);

    view.itemDragExit (Details ("Sharp", nullptr, { 10, 200 }));
    EXPECT_FALSE (view.getDragPreview().has_value());
    EXPECT_EQ (quill::test::paintComponent (view).getPixelAt (182 - 7, 88), juce::Colours::white);
    EXPECT_EQ (slotList().getNumChildren(), 3);
}

TEST_F (SignatureViewTest, SlotFramesFollowTheTreeAndCarryTheAccidentals)
{
    addSlots ({ { Type::Sharp, 45 }, { Type::Flat, 41 } });
    struct Case
    {
        int index;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] { { 0, { 80, 22, 24, 96 } }, { 1, { 110, 22, 24, 96 } } };
    for (const auto& c : cases)
        EXPECT_EQ (view.getSlotWidget (c.index).getBounds(), c.bounds) << c.index;

    // Each accidental's anchor sits in its frame's centre at its pitch: the sharp's centre on
    // the top line (y 46), the flat's anchor on the middle line, 70 % down its picture.
    const auto image = quill::test::paintComponent (view);
    const auto inkNear = [&] (juce::Rectangle<int> area) {
        return quill::test::countPixels (image, area, [] (juce::Colour c) { return c.getBrightness() < 0.3f; });
    };
    EXPECT_GT (inkNear ({ 86, 32, 12, 28 }), 40);
    EXPECT_EQ (inkNear ({ 80, 100, 24, 16 }), 0);
    EXPECT_GT (inkNear ({ 116, 50, 12, 18 }), 20);

    // A slot added from outside gets its frame once the message loop has turned.
    slotList().appendChild (juce::ValueTree (SignatureSlot::type), nullptr);
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return view.getNumSlotWidgets() == 3; }));
}

// The remove button deletes its own slot while its press is running; the frames are rebuilt
// only after the press has returned (rebuilt at once, the button's handler ran on a deleted
// widget: a use after free, which the sanitizer build of this program shows).
TEST_F (SignatureViewTest, RemovingTheMiddleSlotKeepsTheOthersSortOrders)
{
    addSlots ({ { Type::Sharp, 45 }, { Type::Flat, 41 }, { Type::QuarterFlat, 43 } });
    quill::test::GestureDriver driver (view);
    auto& middle = view.getSlotWidget (1);
    const auto buttonCentre = middle.getBounds().getPosition().toFloat() + juce::Point<float> (12.0f, 12.0f);
    EXPECT_FALSE (middle.getRemoveButton().isVisible());
    driver.move ({ 122.0f, 90.0f });
    EXPECT_TRUE (middle.getRemoveButton().isVisible());
    driver.move ({ 150.0f, 90.0f });
    EXPECT_FALSE (middle.getRemoveButton().isVisible());
    driver.move (buttonCentre);
    EXPECT_TRUE (middle.getRemoveButton().isVisible());

    juce::Component::SafePointer<SlotWidget> pressed (&middle);
    driver.press (buttonCentre);
    EXPECT_NE (pressed.getComponent(), nullptr);
    driver.release();
    ASSERT_EQ (slotList().getNumChildren(), 2);
    EXPECT_EQ (SignatureSlot (slotList().getChild (0)).getSortOrder(), 0);
    EXPECT_EQ (SignatureSlot (slotList().getChild (1)).getSortOrder(), 2);
    EXPECT_EQ (SignatureSlot (slotList().getChild (1)).getAccidentalType(), Type::QuarterFlat);
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return pressed == nullptr && view.getNumSlotWidgets() == 2; }));

    view.insertNewSlot (Type::Natural, 40);
    EXPECT_EQ (SignatureSlot (slotList().getChild (2)).getSortOrder(), 2);
}
} // namespace signature_view_test
} // namespace
} // namespace wdk
