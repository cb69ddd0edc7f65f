/*
 * Converts between document y (128 rows, pitch 127 at the top) and view y, and keeps one scroll
 * position in step between `scrollY`, the staff tree and the scroll bar. A scroll bar move or a
 * direct call goes through setScrollDocY, which clamps, stores, updates the bar, repaints the grid
 * and runs the callback. Changes made to the trees elsewhere arrive in valueTreePropertyChanged,
 * where a zoom change goes on to applyZoom and a new scroll value is taken over.
 */
#include "products/nox/lanes/RollPort.h"

#include "products/nox/lanes/RollGrid.h"
#include "products/nox/lanes/RollNote.h"

#include <algorithm>
#include <cmath>

namespace nox::roll
{
RollPort::RollPort (Staff s, INoxara& noxara, LaneContext context, Tool* tool, TrackStyleSvc& trackStyles)
    : staff (std::move (s)),
      keyEditorState (context.score.getOrCreateScoreMetaData().getOrCreateKeyEditorState())
{
    grid = std::make_unique<RollGrid> (context, noxara, trackStyles, *this, staff, tool);
    addAndMakeVisible (*grid);
    addAndMakeVisible (scrollBar);

    scrollBar.addListener (this);
    scrollBar.setAutoHide (false);
    scrollBar.setRangeLimits ({ 0.0, static_cast<double> (docHeight) }, juce::sendNotificationAsync);

    keyEditorState.tree.addListener (this);
    staff.tree.addListener (this);

    // Read before applyZoom, which shifts and clamps `scrollY` and writes the result back to the
    // staff.
    scrollY = static_cast<float> (staff.tree.getProperty (Staff::pianoRollScrollY, 0.0));
    applyZoom();
}

RollPort::~RollPort()
{
    keyEditorState.tree.removeListener (this);
    staff.tree.removeListener (this);
    scrollBar.removeListener (this);
    // The grid was given references to this port and to `staff`, so it is destroyed while both are
    // still whole.
    grid.reset();
}

IRollGrid* RollPort::getIRollGrid()
{
    return grid.get();
}

void RollPort::setCursor (cursors::Type)
{
}

float RollPort::maxScrollDocY() const
{
    // The visible part in document pixels is the height over the zoom: 360 px at zoom 2 shows 180,
    // so the limit is 2304 - 180 = 2124.
    return std::max (0.0f, docHeight - static_cast<float> (getHeight()) / zoomY);
}

float RollPort::clampScrollDocY (float docY) const
{
    return std::clamp (docY, 0.0f, maxScrollDocY());
}

void RollPort::setScrollDocY (float docY)
{
    // Set before the property is written: the tree calls this port back during setProperty, and
    // finding the same value there ends the round trip. The bar is likewise moved without
    // notification, so scrollBarMoved does not run again.
    scrollY = clampScrollDocY (docY);
    staff.tree.setProperty (Staff::pianoRollScrollY, static_cast<double> (scrollY), nullptr);
    scrollBar.setCurrentRange (scrollY, static_cast<float> (getHeight()) / zoomY, juce::dontSendNotification);
    grid->repaint();
    notifyScrolled();
}

float RollPort::getKeyViewHeight() const
{
    return natKeyHeight * zoomY;
}

float RollPort::docToViewY (float docY) const
{
    return (docY - scrollY) * zoomY;
}

float RollPort::viewToDocY (float viewY) const
{
    return viewY / zoomY + scrollY;
}

float RollPort::getKeyViewY (int pitch) const
{
    return docToViewY (static_cast<float> (127 - pitch) * natKeyHeight);
}

float RollPort::getWhiteKeyViewY (int, int whiteKeyIndex) const
{
    // Seven equal white keys share the height of twelve rows, so each is 12/7 * 18, about 30.86
    // document pixels. Index 0 is the lowest key, its bottom edge at 2304 and its top near
    // 2273.14.
    return docToViewY (natKeyHeight * 128.0f - (12.0f / 7.0f) * natKeyHeight * static_cast<float> (whiteKeyIndex + 1));
}

void RollPort::callRepaint()
{
    repaint();
}

void RollPort::centerContentVertically()
{
    const auto& rollNotes = grid->getRollNotes();
    auto row = 67;

    if (! rollNotes.empty())
    {
        double sum = 0.0;

        for (const auto& rollNote : rollNotes)
            sum += static_cast<int> (rollNote->getNote().tree[Note::pitch]);

        // Rows count down from pitch 127: notes 60 and 64 average 62, which gives row 65. The
        // default 67 is pitch 60.
        row = 127 - juce::roundToInt (sum / static_cast<double> (rollNotes.size()));
    }

    const auto halfHeight = static_cast<float> (getHeight()) / 2.0f;
    // The current scroll cancels out, leaving row top - half the view + half a row. Row 67 in a
    // 360 px view at zoom 1 gives 1206 - 180 + 9 = 1035, before clamping.
    const auto target = viewToDocY (docToViewY (static_cast<float> (row) * natKeyHeight) - halfHeight + getKeyViewHeight() / 2.0f);
    scrollBar.setCurrentRangeStart (clampScrollDocY (target), juce::sendNotificationAsync);
}

void RollPort::resized()
{
    grid->setBounds (0, 0, getWidth() - scrollBarWidth, getHeight());
    scrollBar.setBounds (getWidth() - scrollBarWidth, 0, scrollBarWidth, getHeight());
}

void RollPort::mouseEnter (const juce::MouseEvent&)
{
}

void RollPort::scrollBarMoved (juce::ScrollBar*, double newRangeStart)
{
    setScrollDocY (static_cast<float> (newRangeStart));
    repaint();
}

void RollPort::applyZoom()
{
    const auto oldZoom = zoomY;
    const auto halfHeight = static_cast<float> (getHeight()) / 2.0f;
    zoomY = keyEditorState.getGlobalVerticalZoom();

    // The zoom comes from the score's stored metadata; one that is negative or no number would
    // turn the rows upside down or make every position unreadable.
    if (! (std::isfinite (zoomY) && zoomY > 0.0f))
        zoomY = 1.0f;

    // Keeps the document position at the middle of the view in place: with 360 px and scroll 900,
    // going from zoom 1 to 2 gives 900 + 180 - 90 = 990, and the middle stays at 1080. Near either
    // end the clamp wins.
    setScrollDocY (scrollY + halfHeight / oldZoom - halfHeight / zoomY);
    scrollBar.setSingleStepSize ((static_cast<float> (getHeight()) / zoomY) * 0.25);
    notifyScrolled();
    repaint();
}

void RollPort::notifyScrolled()
{
    if (scrollCallback)
        scrollCallback();
}

void RollPort::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A value tree also reports changes in its subtrees, so the tree is compared as well as the
    // property.
    if (tree == keyEditorState.tree && property == KeyEditorState::globalVerticalZoom)
    {
        applyZoom();
        return;
    }

    if (tree != staff.tree || property != Staff::pianoRollScrollY)
        return;

    // The port's own writes come back here with the value it already holds.
    const auto value = static_cast<float> (staff.tree.getProperty (Staff::pianoRollScrollY, 0.0));

    if (value == scrollY)
        return;

    scrollY = value;
    scrollBar.setCurrentRange (value, static_cast<float> (getHeight()) / zoomY, juce::dontSendNotification);
    grid->repaint();
    notifyScrolled();
}
} // namespace nox::roll
