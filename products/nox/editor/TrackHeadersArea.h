#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace nox
{
class INoxara;
class Score;
class TrackHeader;
class TrackLanesArea;
class TrackLayoutManager;
class TrackStyleSvc;

// The left-hand column of the tracks area: one track header per staff, in staff-list order,
// kept by staff id across syncs, each wired to its staff's lane.
class TrackHeadersArea : public juce::Component
{
public:
    explicit TrackHeadersArea (TrackLayoutManager& layout);
    ~TrackHeadersArea() override;

    // The lanes column must have been synced first: every staff's header finds its lane there.
    void syncFromScore (Score& score, TrackLanesArea& lanes, INoxara& noxara, TrackStyleSvc& styles);

    // The first header of the staff id, taken out of the list; none when there is none.
    std::unique_ptr<TrackHeader> extractTrackHeader (int staffId);
    int getNumHeaders() const { return static_cast<int> (headers.size()); }
    TrackHeader* getHeader (int index) const;

    // Places header `index` on its row and lets it follow its staff; an index without a
    // header or a row does nothing.
    void applyLayout (int index);

    void paint (juce::Graphics& g) override;

private:
    TrackLayoutManager& layout;
    std::vector<std::unique_ptr<TrackHeader>> headers;
};
} // namespace nox
