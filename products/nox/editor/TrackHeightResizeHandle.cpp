/*
 * Turns a vertical drag into a fixed row height. Pressing records the starting height and mouse
 * position; each drag event computes the height afresh from those two, so rounding never adds up,
 * and stores it in the staff's metadata.
 */
#include "products/nox/editor/TrackHeightResizeHandle.h"

#include "products/nox/editor/lanekit/Cursors.h"
#include "products/nox/model/HeightMode.h"
#include "products/nox/model/StaffMetaData.h"

namespace nox
{
TrackHeightResizeHandle::TrackHeightResizeHandle (Staff s) : staff (std::move (s))
{
}

void TrackHeightResizeHandle::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (cursors::get (cursors::verticalResize));
}

void TrackHeightResizeHandle::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (cursors::get (cursors::normal));
}

void TrackHeightResizeHandle::mouseDown (const juce::MouseEvent& event)
{
    // Screen coordinates, because the handle itself moves as the row grows or shrinks.
    startScreenY = event.getScreenY();
    const StaffMetaData meta (staff.getOrCreateStaffMetaData());

    // The header's height is the row's height; a handle on its own starts from the stored one.
    if (auto* parent = getParentComponent())
        startHeight = parent->getHeight();
    else
        startHeight = std::max (static_cast<int> (meta.tree.getProperty (StaffMetaData::keyEditorFixedHeight, 0)), minHeight);
}

void TrackHeightResizeHandle::mouseDrag (const juce::MouseEvent& event)
{
    // Integer division cuts down to a multiple of step: a start of 150 dragged by 17 gives 167 and
    // then 160. Anything below the minimum, negative values included, becomes 120.
    auto h = (event.getScreenY() - startScreenY + startHeight) / step * step;
    if (h < minHeight + 1)
        h = minHeight;

    StaffMetaData meta (staff.getOrCreateStaffMetaData());
    const auto fixedText = HeightMode::texts[HeightMode::fixed];
    const auto* stored = meta.tree.getPropertyPointer (StaffMetaData::keyEditorFixedHeight);

    // Moves within one step write nothing. A mode other than fixed still goes on, even at an equal
    // height, so that the drag fixes the row.
    if (meta.tree[StaffMetaData::keyEditorHeightMode].toString() == fixedText && stored != nullptr
        && static_cast<int> (*stored) == h)
        return;

    meta.tree.setProperty (StaffMetaData::keyEditorHeightMode, fixedText, nullptr);
    meta.tree.setProperty (StaffMetaData::keyEditorFixedHeight, h, nullptr);
}
} // namespace nox
