// The name label and the height handle of a track header, driven through a real window.
#include "products/nox/editor/TrackHeightResizeHandle.h"
#include "products/nox/editor/TrackNameLabel.h"
#include "products/nox/model/StaffMetaData.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace track_header_parts_gui_test
{
using quill::test::GestureDriver;

// A row of the given height with the handle along its bottom 4 px, as the header places it.
struct HandleRow : juce::Component
{
    // The staff is taken by value but still refers to the caller's tree, so the tests can read
    // what the handle writes.
    HandleRow (Staff staff, int height) : handle (std::move (staff))
    {
        setSize (100, height);
        addAndMakeVisible (handle);
        handle.setBounds (0, height - 4, 100, 4);
    }

    TrackHeightResizeHandle handle;
};

// The stored mode and height as one text, such as "Fixed 340", or "none" without metadata. It only
// looks the metadata up; creating it here would hide whether the handle did.
juce::String heightOf (const Staff& staff)
{
    const auto meta = staff.findStaffMetaData();
    if (! meta.has_value())
        return "none";
    return (*meta)[StaffMetaData::keyEditorHeightMode].toString() + " "
           + (*meta)[StaffMetaData::keyEditorFixedHeight].toString();
}

// The new height is the row's height plus the distance from the press, rounded down to a multiple
// of 20 and held at 120 or more. So 332 + 9 = 341 gives 340, 332 - 13 = 319 gives 300, and 332 -
// 300 = 32 gives 120.
TEST (TrackHeaderPartsGuiTest, HandleDragsInTwentyPixelStepsNotBelowTheMinimum)
{
    struct Case
    {
        int rowHeight;
        std::vector<float> dragBy; // in order, from the press
        const char* result;
    };
    // In the third case the last drag counts from 332, giving 331 and so 320. Adding up the moves
    // would give 360 and so 360.
    const Case cases[] = {
        { 332, { 9.0f }, "Fixed 340" },
        { 332, { -300.0f }, "Fixed 120" },
        { 332, { 9.0f, 20.0f, -1.0f }, "Fixed 320" }, // each drag measures from the press
        { 120, { 19.0f }, "Fixed 120" },
        { 120, { 20.0f }, "Fixed 140" },
        { 332, { -13.0f }, "Fixed 300" },
    };

    for (const auto& c : cases)
    {
        Staff staff { juce::ValueTree (Staff::STAFF) };
        HandleRow row (staff, c.rowHeight);
        auto& handle = row.handle;

        // In the handle's own coordinates. Nothing here resizes the row after a write, so the
        // handle stays put and the offsets keep their meaning.
        const auto start = juce::Point<float> (50.0f, 2.0f);
        handle.mouseDown (quill::test::makeMouseEvent (handle, start));
        // Checked before the first drag, so it is the press alone that creates it.
        EXPECT_TRUE (staff.findStaffMetaData().has_value()) << "a press creates the metadata";
        for (const auto dy : c.dragBy)
            handle.mouseDrag (quill::test::makeMouseEvent (handle, start.translated (0.0f, dy)));

        EXPECT_EQ (heightOf (staff), c.result) << c.rowHeight << " " << c.dragBy.back();
    }
}

TEST (TrackHeaderPartsGuiTest, HandleWritesNothingWithinTheStoredStep)
{
    Staff staff { juce::ValueTree (Staff::STAFF) };
    HandleRow row (staff, 340);
    auto& handle = row.handle;
    const auto dragTo = [&handle] (juce::Point<float> p) { handle.mouseDrag (quill::test::makeMouseEvent (handle, p)); };

    const auto start = juce::Point<float> (50.0f, 2.0f);
    handle.mouseDown (quill::test::makeMouseEvent (handle, start));
    // 340 + 5 = 345 rounds down to the row's present height, but nothing is stored yet, so this
    // first drag must write.
    dragTo (start.translated (0.0f, 5.0f));
    ASSERT_EQ (heightOf (staff), "Fixed 340");

    // From here on only a new step may write: count the metadata's property changes, including
    // a rewrite of the same mode, which a listener on the height property alone would miss.
    struct ModeWrites : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }
        int count = 0;
    } writes;
    // JUCE keeps listeners on the ValueTree object they were added to, so this copy has to stay
    // alive while counting and be the one the listener is removed from.
    auto meta = *staff.findStaffMetaData();
    meta.addListener (&writes);
    meta.setProperty (StaffMetaData::keyEditorHeightMode, "Fixed", nullptr); // same value: no report

    // 352 and 341 both round down to the stored 340, so neither may write; 362 further down
    // reaches 360 and writes once.
    dragTo (start.translated (0.0f, 12.0f));
    dragTo (start.translated (0.0f, 1.0f));
    EXPECT_EQ (writes.count, 0);
    dragTo (start.translated (0.0f, 22.0f));
    EXPECT_EQ (writes.count, 1) << "only the height changes";
    EXPECT_EQ (heightOf (staff), "Fixed 360");
    meta.removeListener (&writes);
}

TEST (TrackHeaderPartsGuiTest, HandleFromAutoFitBecomesFixedEvenAtTheSameHeight)
{
    Staff staff { juce::ValueTree (Staff::STAFF) };
    // Only the height is stored, no mode. The drag ends at 201, which rounds to the same 200, so a
    // handle that compared heights alone would skip the write and leave the mode unset.
    StaffMetaData (staff.getOrCreateStaffMetaData())
        .tree.setProperty (StaffMetaData::keyEditorFixedHeight, 200, nullptr);
    HandleRow row (staff, 200);
    GestureDriver driver (row);
    // Positions are in the row here: the handle covers y 196 to 200, so the press at 198 lands on
    // it.
    driver.drag ({ 50.0f, 198.0f }, { { 50.0f, 199.0f } });
    EXPECT_EQ (heightOf (staff), "Fixed 200");
}

TEST (TrackHeaderPartsGuiTest, NameLabelPressRunsOnClickAndHoverLightens)
{
    Staff staff { juce::ValueTree (Staff::STAFF) };
    staff.tree.setProperty (Staff::name, "Violoncello", nullptr);
    TrackNameLabel label (staff);
    label.setSize (60, 20);

    int clicks = 0;
    GestureDriver driver (label);
    // A press before any callback is set must be harmless, as an empty std::function throws when
    // called.
    driver.click ({ 10.0f, 10.0f });
    EXPECT_EQ (clicks, 0) << "no callback set: nothing happens";

    label.onClick = [&clicks] (const juce::MouseEvent&) { ++clicks; };
    driver.click ({ 10.0f, 10.0f });
    EXPECT_EQ (clicks, 1);

    driver.move ({ 30.0f, 10.0f });
    EXPECT_TRUE (label.isHovered());
    // The last pixel of the 60 by 20 label, taken in both states at the same place so that only
    // the hover can change it.
    const auto hoveredCorner = label.createComponentSnapshot (label.getLocalBounds()).getPixelAt (59, 19);
    // Far outside the label, which ends the hover before the second picture is taken.
    driver.move ({ 200.0f, 200.0f });
    EXPECT_FALSE (label.isHovered());
    const auto plainCorner = label.createComponentSnapshot (label.getLocalBounds()).getPixelAt (59, 19);
    EXPECT_GT (hoveredCorner.getBrightness(), plainCorner.getBrightness());
}
} // namespace track_header_parts_gui_test
} // namespace
} // namespace nox
