#pragma once

#include "products/nox/model/Bar.h"
#include "products/nox/model/Curve2.h"
#include "products/nox/model/HitPointList.h"
#include "products/nox/model/Poser.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/model/SoundSet.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>

namespace nox
{
class BarIndex;

// The score the main tool edits: one SCORE tree with its bars, staves, tempo curve, hit
// points, sound set and metadata, and the time arithmetic between posers (a bar id and ticks
// into it) and ticks from the start of the score. Copies share the tree and copy the title.
//
// Bars stay sorted by id, and each bar's globalPos is the previous bar's globalPos plus its
// length. Position lookups are answered from an index of the bars (see BarIndex), so they
// cost a search, not a walk, however long the score.
class Score
{
public:
    static const juce::Identifier SCORE;
    static const juce::Identifier activeRegion;
    static const juce::Identifier lastPoser;
    static const juce::Identifier BARLIST;
    static const juce::Identifier STAFFLIST;

    // Orders BAR trees by id, ascending (a missing id reads -1).
    struct BarListSorter
    {
        int compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const;
    };

    explicit Score (juce::ValueTree tree);

    ScoreMetaData getOrCreateScoreMetaData();

    juce::ValueTree getStaffList();
    std::optional<juce::ValueTree> findStaffList() const;
    // Creates STAFFLIST when missing; an invalid tree when no staff has the id.
    juce::ValueTree getStaff (int staffId);
    juce::ValueTree getOrCreateStaff (int staffId);

    juce::ValueTree getBarList();
    std::optional<juce::ValueTree> findBarList() const;
    // An invalid tree when no bar has the id.
    juce::ValueTree getBar (int barId) const;
    // A new bar is put in id order, with no length, start or meter yet.
    juce::ValueTree getOrCreateBar (int barId);
    // Writes the length and moves every following bar; nothing when the bar is missing.
    void setBarLength (int barId, int length);
    // Recomputes globalPos from this bar to the end of the list.
    void refreshBarsGlobalPosFromBar (Bar& bar);

    juce::ValueTree getOrCreateStaffBar (int staffId, int barId);

    // Empties bars, staves, tempo points and hit points for a new load; the region, the last
    // poser, the sound set, the metadata and the tempo start level stay.
    void clear();

    Curve2 getOrCreateTempoCurve();
    HitPointList getOrCreateHitPointList();
    SoundSet getOrCreateSoundSet();

    // Ticks from the start of the score: 0 (or empty) when the bar is missing.
    int poserToTicks (int barId, int pos) const;
    std::optional<int> poserToTicksOp (int barId, int pos) const;
    int ticksDiff (const Poser& a, const Poser& b) const;

    // The bar in which absolute ticks lie; past the end that is the last bar with a position
    // at or beyond its length. Empty before the first bar or without bars.
    std::optional<Poser> ticksToPoser (int ticks) const;

    // The bar in which a position that runs past either end of the named bar really lies;
    // an invalid tree when it lies outside the score. `outPos` always gets the position left.
    juce::ValueTree getRealBarAndPos (int barId, int pos, int& outPos) const;
    std::optional<Poser> getRealPoser (int barId, int pos) const;

    // Sum of the bar lengths (a missing length counts -1).
    int getTotalTicks() const;
    // The last bar's id and length; clear when there is no bar.
    Poser getTotalPoser() const;

    // Quarter notes per minute at a place, following a ramp towards the first point after it.
    float getTempoAtPoser (const Poser& poser);

    void setActiveRegionBars (int firstBarId, int lastBarId);
    void setLastPoser (const Poser& poser);
    Poser getLastPoser() const;

    // The names of the first three staves, for the ruler.
    juce::String getActiveRegionLabel() const;

    // The index of the bars, for views that look bars up by position themselves.
    BarIndex& getBarIndex() const { return bars(); }

    juce::String title;
    juce::ValueTree tree;

private:
    BarIndex& bars() const;

    mutable std::shared_ptr<BarIndex> barIndex;
};
} // namespace nox
