/*
 * Drives the signature builder with simulated mouse gestures and reads the outcome from the
 * signature's tree. A press on a chip and a move far enough start a drag, the staff view shows a
 * preview while the drag is over it, and a release there appends a slot. The fixture keeps its own
 * handle on the tree the builder edits, so the tests see each slot as it is stored. After a
 * release the tests that drag again wait for the old drag to end, since a new one can't start
 * before that.
 */
#include "products/wdk/SignatureBuilder.h"
#include "support/GestureDriver.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace wdk
{
namespace
{
namespace signature_builder_test
{
using Type = Accidental::Type;

// The staff and its chips as the window sizes them, driven with the mouse through their own
// window: the view's middle line is at y 70, chip k's centre at (30 + 55 k, 190).
struct SignatureBuilderTest : ::testing::Test
{
    // At this size the view fills y 0 to 140 and the chip strip y 150 to 230, which the points
    // used in the gestures rely on.
    SignatureBuilderTest() { builder.setSize (480, 230); }

    static juce::Point<float> chipCentre (int k) { return { 30.0f + 55.0f * (float) k, 190.0f }; }
    // Asking for the list also creates it when the signature has none yet, so even a count of zero
    // leaves an empty list in the tree.
    juce::ValueTree slotList() { return Signature (signatureTree).getSlotList(); }

    // Declared before the builder because members are built in this order and the builder's
    // signature is made from it. Both refer to the same underlying tree.
    juce::ValueTree signatureTree { Signature::type };
    SignatureBuilder builder { Signature (signatureTree) };
};

TEST_F (SignatureBuilderTest, ChipsStandInTheirOrderOnTheDarkStrip)
{
    const Type order[] { Type::Sharp, Type::Flat, Type::QuarterSharp, Type::QuarterFlat, Type::Natural };
    auto& toolbar = builder.getToolbar();
    ASSERT_EQ (toolbar.getNumChips(), 5);
    EXPECT_EQ (toolbar.getBounds(), juce::Rectangle<int> (0, 150, 480, 80));
    EXPECT_EQ (builder.getView().getBounds(), juce::Rectangle<int> (0, 0, 480, 140));
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ (toolbar.getChip (k).getAccidentalType(), order[k]) << k;
        EXPECT_EQ (toolbar.getChip (k).getBounds(), juce::Rectangle<int> (5 + 55 * k, 15, 50, 50)) << k;
    }
}

TEST_F (SignatureBuilderTest, AChipDraggedOntoTheStaffAppendsASlotAtTheDropHeight)
{
    struct Case
    {
        int chip;
        juce::Point<float> drop;
        Type type;
        int pitch;
    };
    // The middle line, y 70, is pitch 41 and each 6 pixels upwards add a step: y 58 is 12 pixels
    // up and gives 43, y 46 gives 45.
    const Case cases[] {
        { 0, { 300.0f, 58.0f }, Type::Sharp, 43 },
        { 1, { 200.0f, 70.0f }, Type::Flat, 41 },
        { 3, { 250.0f, 46.0f }, Type::QuarterFlat, 45 },
    };
    quill::test::GestureDriver driver (builder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chip);
        // Slots pile up from case to case, so the old count is both the index and the expected
        // sort order of the new slot.
        const auto before = slotList().getNumChildren();
        driver.press (chipCentre (c.chip));
        // The first move of 10 pixels is enough to start the drag; the next goes onto the staff
        // below the drop point, so the last one must update the preview's pitch.
        driver.dragThrough ({ chipCentre (c.chip) + juce::Point<float> (0.0f, -10.0f), { c.drop.x, c.drop.y + 20.0f }, c.drop });
        EXPECT_TRUE (builder.isDragAndDropActive());
        // Stops the test here, as the next line reads through the optional.
        ASSERT_TRUE (builder.getView().getDragPreview().has_value());
        EXPECT_EQ (builder.getView().getDragPreview()->diatonicPitch, c.pitch);
        driver.release();
        EXPECT_FALSE (builder.getView().getDragPreview().has_value());
        ASSERT_EQ (slotList().getNumChildren(), before + 1);
        const SignatureSlot added (slotList().getChild (before));
        EXPECT_EQ (added.getAccidentalType(), c.type);
        EXPECT_EQ (added.getDiatonicPitch(), c.pitch);
        EXPECT_EQ (added.getSortOrder(), before);
        // The drag's picture goes a moment after the drop; no new drag starts until then.
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! builder.isDragAndDropActive(); }));
    }
}

TEST_F (SignatureBuilderTest, ADragStartsOnlyFromFivePixels)
{
    struct Case
    {
        juce::Point<float> by;
        bool starts;
    };
    // The straight-line distance counts: (3, -3) is about 4.2 pixels and starts nothing, while (4,
    // 3) is exactly 5 and does.
    const Case cases[] { { { 4.0f, 0.0f }, false }, { { 3.0f, -3.0f }, false }, { { 0.0f, -5.0f }, true }, { { 4.0f, 3.0f }, true } };
    quill::test::GestureDriver driver (builder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.by.toString());
        driver.press (chipCentre (2));
        driver.dragTo (chipCentre (2) + c.by);
        EXPECT_EQ (builder.isDragAndDropActive(), c.starts);
        driver.release();
        EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! builder.isDragAndDropActive(); }));
    }
    // Dropped back on its strip, a chip adds nothing.
    EXPECT_EQ (slotList().getNumChildren(), 0);
}

// Dragging the chip out of the staff's side takes the preview away; nothing is added.
TEST_F (SignatureBuilderTest, LeavingTheStaffHidesThePreview)
{
    quill::test::GestureDriver driver (builder);
    driver.press (chipCentre (0));
    // The first point is still on the strip, 20 pixels from the chip's centre, and only starts the
    // drag; the second is over the staff.
    driver.dragThrough ({ { 30.0f, 170.0f }, { 200.0f, 60.0f } });
    EXPECT_TRUE (builder.getView().getDragPreview().has_value());
    // Y 200 is back on the strip, below the view's lower edge at 140.
    driver.dragTo ({ 200.0f, 200.0f });
    EXPECT_FALSE (builder.getView().getDragPreview().has_value());
    driver.release();
    EXPECT_EQ (slotList().getNumChildren(), 0);
}
} // namespace signature_builder_test
} // namespace
} // namespace wdk
