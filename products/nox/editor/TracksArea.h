#pragma once

#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/TrackHeadersArea.h"
#include "products/nox/editor/TrackLanesArea.h"
#include "products/nox/editor/TrackLayoutManager.h"
#include "products/nox/model/Score.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace nox
{
class INoxara;
class TrackLane;
class TrackStyleSvc;

// The vertically scrolling middle of the key editor: one track row per staff, a header in the
// left column beside a lane in the right one. It keeps both columns in step with the staves
// (reusing tracks by staff id), computes the rows from each staff's height mode and tells its
// owner when a change in the score needs a new layout. The owner keeps the scroll bar and the
// scroll offset.
class TracksArea : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr juce::uint32 editorBackgroundColour = 0xff333333;
    static constexpr int headersWidth = 100;

    TracksArea (INoxara& noxara, LaneContext context, TrackStyleSvc& styles);
    ~TracksArea() override;

    // The lanes column first: the headers look up their lanes there.
    void syncTracksFromScore();

    std::vector<int> resolveTrackHeights (int availableHeight) const;

    // Lays the rows out below `topInset`, settles `scrollOffset` (written back), shows the scroll
    // bar exactly when the rows overflow the view and places every header and lane.
    void updateTrackLayout (int topInset, int scrollY, int viewHeight, juce::ScrollBar& scrollBar, int& scrollOffset);

    void forEachLane (const std::function<void (TrackLane&)>& visit);
    void centerAllRollPortsVertically();

    TrackLayoutManager& getLayout() { return layout; }
    TrackHeadersArea& getHeadersArea() { return headersArea; }
    TrackLanesArea& getLanesArea() { return lanesArea; }

    // Run for every lane the lanes column creates; may be empty.
    std::function<void (TrackLane&)> onTrackLaneAdded;
    // Run when a staff's roll scroll or height setting changes; may be empty.
    std::function<void()> onLayoutNeeded;

    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    INoxara& noxara;
    LaneContext context;
    TrackStyleSvc& styles;
    TrackLayoutManager layout;
    TrackHeadersArea headersArea { layout };
    TrackLanesArea lanesArea;
    Score score;
};
} // namespace nox
