#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "products/tzq/DiagramBuilder.h"
#include "products/tzq/Drawer.h"
#include "products/tzq/Fingering.h"
#include "products/tzq/IChordRemoteLoader.h"
#include "products/tzq/State.h"

#include <functional>
#include <memory>
#include <vector>

namespace tzq
{
// The guitar voicing tool's window: a 400 x 490 body under the head strip with the chord
// diagram, Preview (shown disabled), Apply, Options and two arrows that step through the
// voicings of the chord, and the tuning drawer at the right. It shares the tool's state tree,
// and asks for chords through the loader: the tool itself, which outlives it. Whenever the
// chord or the tuning changes it computes the voicings again and shows the best one. The
// close callback is Gadget2's onClose.
class TzqGadget : public Gadget2, private juce::ValueTree::Listener
{
public:
    static constexpr int bodyWidth = 400;
    static constexpr int bodyHeight = 490;

    TzqGadget (State state, IChordRemoteLoader& chordLoader);
    ~TzqGadget() override;

    std::function<void()> onPreview;
    std::function<void()> onApply;

    State getState() const { return state; }
    IChordRemoteLoader& getChordLoader() const { return chordLoader; }

    // The voicings of the state's chord in its tuning, the best first; shows the first.
    void syncFromState();
    // Writes that voicing into the state's fingering and scrolls the diagram to it; nothing
    // for an index outside the list, so the diagram keeps what it showed.
    void loadVariationAndRescroll (int index);

    const std::vector<Fingering>& getVariations() const { return variations; }
    int getVariationIndex() const { return variationIndex; }

    DiagramBuilder& getDiagram() { return diagram; }
    Drawer& getDrawer() { return *drawer; }
    GadgetButton& getPreviewButton() { return previewButton; }
    GadgetButton& getApplyButton() { return applyButton; }
    GadgetButton& getOptionsButton() { return optionsButton; }
    GadgetButton& getPreviousButton() { return previousButton; }
    GadgetButton& getNextButton() { return nextButton; }

    void afterResized() override;
    void paintOverlays (juce::Graphics& g) override;

private:
    void stepVariation (int delta);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    State state;
    IChordRemoteLoader& chordLoader;
    DiagramBuilder diagram;
    GadgetButton previewButton;
    GadgetButton applyButton;
    GadgetButton optionsButton;
    GadgetButton previousButton;
    GadgetButton nextButton;
    std::unique_ptr<Drawer> drawer;
    juce::Image logo;
    std::vector<Fingering> variations;
    int variationIndex = 0;
    juce::ValueTree listenedTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TzqGadget)
};
} // namespace tzq
