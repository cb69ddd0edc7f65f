/*
 * Keeps a combo and the snapping tree in step in both directions. A pick writes the tree, and the
 * tree's notification, whoever caused the change, selects the matching item and repaints.
 */
#include "products/nox/tempo/TempoComboSnap.h"

namespace nox
{
TempoComboSnap::TempoComboSnap (NoxTempoState& state)
    : tempoState (state), snapping (state.getSnapping())
{
    // Ids are ticks with 1024 to a whole note, so 1/8 is 1024 / 8 = 128.
    addItem ("off", "Off");
    addItem ("1024", "1");
    addItem ("512", "1/2");
    addItem ("256", "1/4");
    addItem ("128", "1/8");
    addItem ("64", "1/16");
    addItem ("32", "1/32");

    snapping.tree.addListener (this);
    setSelectedIdLocally (snapping.utilGetTicksWithOff());
    setBgColor (onColour);
    setBgColorOff (offColour);
    setBorderColor (textColour);
    setOffValueId ("off");
    setTextColor (textColour);

    // The combo shows the pick again when the tree reports the new step.
    onChange = [this] (juce::String id) { snapping.utilSetTicksWithOff (id); };
}

TempoComboSnap::~TempoComboSnap()
{
    snapping.tree.removeListener (this);
}

void TempoComboSnap::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // The listener also hears changes in subtrees, so both tree and key are tested.
    if (tree != snapping.tree || key != Snapping::ticks)
        return;

    setSelectedIdLocally (snapping.utilGetTicksWithOff());
    repaint();
}
} // namespace nox
