#pragma once

#include "products/nox/model/HitPointList.h"
#include "products/nox/model/Poser.h"
#include "products/nox/tempo/HitPointLabelElem.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>
#include <vector>

namespace nox
{
class INoxara;
class Lane;
class Score;

// Keeps one label per hit point of the score on a lane (the ruler) by listening to the score's
// HITPOINTLIST, and adds new hit points. Every reply of a hit-point or tempo request replaces
// the whole list, so every reply rebuilds every label, closed and idle, and closes every form.
// The lane must outlive the container.
class HitPointLabelsContainer : public juce::ValueTree::Listener
{
public:
    static constexpr const char* newHitPointLabel = "New hit point";

    // Creates HITPOINTLIST in the score when it has none; no labels until `initialize`.
    HitPointLabelsContainer (Lane& lane, Score& score, INoxara& noxara);
    ~HitPointLabelsContainer() override;

    // Starts listening and makes a label for every hit point, in list order.
    void initialize();

    // A label on the lane, painted after those made before it.
    HitPointLabelElem& addHitPointLabel (std::optional<HitPoint> hitPoint);
    // Removes the label of this very HITPOINT (not of an equal copy); nothing when there is none.
    void removeHitPointLabel (const HitPoint& hitPoint);
    // The first numbered label with this id; a pending label (no id yet) is never found.
    HitPointLabelElem* findLabelForHitPointId (int id) const;

    // Adds "New hit point" at the place: shown at once, sent to the host, and when the host's
    // list comes back the labels are rebuilt and the new hit point's form opens for naming it.
    void addNewHitPoint (const Poser& poser);

    void closeAllLabels();
    const std::vector<std::unique_ptr<HitPointLabelElem>>& getLabels() const { return labels; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

private:
    void loadInitialState();
    void openOnly (HitPointLabelElem& label);

    std::vector<std::unique_ptr<HitPointLabelElem>> labels;
    HitPointList hitPointList;
    Lane& lane;
    INoxara& noxara;

    // The add reply may arrive after the window that held the container closed.
    JUCE_DECLARE_WEAK_REFERENCEABLE (HitPointLabelsContainer)
};
} // namespace nox
