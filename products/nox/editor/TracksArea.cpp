/*
 * Ties the header column and the lane column to one shared layout and scroll offset.
 * syncTracksFromScore matches both columns to the staves; updateTrackLayout then computes the
 * rows, sets the scroll bar and places both columns. After staves change, the sync has to come
 * first, because the layout pass takes its track count from the lanes. Score changes that affect
 * the layout are only reported through onLayoutNeeded, since the view's measures belong to the
 * caller.
 */
#include "products/nox/editor/TracksArea.h"

#include "products/nox/editor/TrackLane.h"
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/StaffType.h"

#include <algorithm>

namespace nox
{
TracksArea::TracksArea (INoxara& tools, LaneContext laneContext, TrackStyleSvc& trackStyles)
    : noxara (tools),
      context (laneContext),
      styles (trackStyles),
      lanesArea (tools, layout, context, trackStyles),
      score (laneContext.score)
{
    addAndMakeVisible (headersArea);
    addAndMakeVisible (lanesArea);
    score.tree.addListener (this);
    // Looks the outer callback up on each call, so it can be set or replaced after construction.
    lanesArea.onTrackLaneAdded = [this] (TrackLane& lane) {
        if (onTrackLaneAdded)
            onTrackLaneAdded (lane);
    };
}

TracksArea::~TracksArea()
{
    // Unhooked first, so that no score change calls into an area that is being taken apart.
    score.tree.removeListener (this);
    removeChildComponent (&lanesArea);
    removeChildComponent (&headersArea);
}

void TracksArea::syncTracksFromScore()
{
    // Lanes before headers: the header sync is handed the lanes area and has to find it up to
    // date.
    lanesArea.syncFromScore (score, noxara);
    headersArea.syncFromScore (score, lanesArea, noxara, styles);
}

std::vector<int> TracksArea::resolveTrackHeights (int availableHeight) const
{
    const auto staffList = score.findStaffList();
    // A score without a staff list becomes an invalid tree, which gives no heights.
    return TrackLayoutManager::resolveHeights (staffList.value_or (juce::ValueTree()), availableHeight);
}

void TracksArea::updateTrackLayout (int topInset, int scrollY, int viewHeight, juce::ScrollBar& scrollBar, int& scrollOffset)
{
    const auto trackCount = lanesArea.getNumTracks();
    if (trackCount == 0)
    {
        scrollOffset = 0;
        scrollBar.setVisible (false);
        return;
    }

    // The inset is taken off here because the rows start below it: a view of 600 with an inset of
    // 20 leaves 580 to share.
    const auto heights = resolveTrackHeights (std::max (viewHeight - topInset, 0));
    layout.layOut (heights, topInset, scrollY, viewHeight, scrollOffset);
    scrollBar.setVisible (layout.scrollNeeded);
    if (layout.scrollNeeded)
    {
        // Sent without notification, so that the scroll bar's listeners do not take this update
        // for a scroll by the user.
        scrollBar.setRangeLimits (0.0, layout.contentHeight, juce::dontSendNotification);
        scrollBar.setCurrentRange (scrollOffset, viewHeight, juce::dontSendNotification);
        // Rows are at least 120 high, so the step is 40 whenever there is a row.
        scrollBar.setSingleStepSize (std::min (layout.firstRowHeight, 40));
    }

    for (int i = 0; i < trackCount; ++i)
    {
        headersArea.applyLayout (i);
        lanesArea.applyLayout (i);
    }
}

void TracksArea::forEachLane (const std::function<void (TrackLane&)>& visit)
{
    lanesArea.forEachLane (visit);
}

void TracksArea::centerAllRollPortsVertically()
{
    lanesArea.forEachLane ([] (TrackLane& lane) {
        const auto type = StaffType::fromString (lane.getStaff().tree[Staff::staffType].toString());
        // An audio staff keeps its piano roll hidden, so there is nothing to centre.
        if (type.value != StaffType::audio)
            lane.getRollPort().centerContentVertically();
    });
}

// Sizes the columns only; the lanes take the new width at the next updateTrackLayout. An area
// narrower than the headers gives them all of its width and the lanes 0.
void TracksArea::resized()
{
    const auto left = std::min (getWidth(), headersWidth);
    headersArea.setBounds (0, 0, left, getHeight());
    lanesArea.setBounds (left, 0, getWidth() - left, getHeight());
}

// The listener hears the whole score tree, so the type of the changed node is checked along with
// the property name.
void TracksArea::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto staffScroll = property == Staff::pianoRollScrollY && tree.hasType (Staff::STAFF);
    const auto heightSetting = (property == StaffMetaData::keyEditorHeightMode
                                || property == StaffMetaData::keyEditorFixedHeight)
                               && tree.hasType (StaffMetaData::STAFF_META_DATA);
    if ((staffScroll || heightSetting) && onLayoutNeeded)
        onLayoutNeeded();
}
} // namespace nox
