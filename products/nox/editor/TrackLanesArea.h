#pragma once

#include "products/nox/editor/lanekit/LaneContext.h"
#include "products/nox/editor/lanekit/ToolCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace nox
{
class INoxara;
class Score;
class Tool;
class TrackLane;
class TrackLayoutManager;
class TrackStyleSvc;

// The right-hand column of the tracks area: one track lane per staff, in staff-list order,
// kept by staff id across syncs and placed by the shared layout. The roll grid tool's hints
// (its rubber band) are painted over all lanes here.
class TrackLanesArea : public ToolCanvas, public juce::KeyListener
{
public:
    TrackLanesArea (INoxara& noxara, TrackLayoutManager& layout, LaneContext context, TrackStyleSvc& styles);
    ~TrackLanesArea() override;

    // The tool handed to the lanes created from now on; null for none.
    void setRollGridTool (Tool* tool) { rollGridTool = tool; }

    // Reuses the lane of every staff still present (by id), makes lanes for new staves and
    // destroys the lanes of staves that are gone.
    void syncFromScore (Score& score, INoxara& noxara);

    // The first lane of the staff id, taken out of the list; none when there is none.
    std::unique_ptr<TrackLane> extractTrackLane (int staffId);
    int getNumTracks() const { return static_cast<int> (lanes.size()); }
    void forEachLane (const std::function<void (TrackLane&)>& visit);
    std::vector<juce::Component::SafePointer<TrackLane>> getTrackLanePtrs() const;
    // The first lane whose staff has the id of the tree (-1 when either has none).
    TrackLane* getTrackLane (const juce::ValueTree& staffTree) const;

    // The lane at the index in staff-list order; null outside the list.
    TrackLane* getTrackLaneAt (int index) const;

    // Places lane `index` on its row; an index without a lane or a row places nothing.
    void applyLayout (int index);

    // Run for every lane this column creates; may be empty.
    std::function<void (TrackLane&)> onTrackLaneAdded;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override {}
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }

private:
    INoxara& noxara;
    LaneContext context;
    TrackStyleSvc& styles;
    TrackLayoutManager& layout;
    Tool* rollGridTool = nullptr;
    std::vector<std::unique_ptr<TrackLane>> lanes;
};
} // namespace nox
