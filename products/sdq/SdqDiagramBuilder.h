#pragma once

#include "products/sdq/SdqDiagramHole.h"
#include "products/sdq/SdqState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace sdq
{
// The drawn flute with its five or six finger holes, top hole first. A click on a hole
// writes the state's `fingering`; the holes show whatever `fingering` holds and are built
// again when `fluteType` changes.
class SdqDiagramBuilder : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit SdqDiagramBuilder (SdqState state);
    ~SdqDiagramBuilder() override;

    void buildHoles();
    void syncFromState();
    void layoutHoles();

    void resized() override;

    const std::vector<std::unique_ptr<SdqDiagramHole>>& getHoles() const { return holes; }

    static constexpr float holeGap = 3.0f;
    static constexpr float topMargin = 30.0f;
    static constexpr int holeSize = 20;
    static constexpr int syncedHoleCount = 6;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    SdqState state;
    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;
    std::unique_ptr<juce::Drawable> outline;
    std::vector<std::unique_ptr<SdqDiagramHole>> holes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqDiagramBuilder)
};
} // namespace sdq
