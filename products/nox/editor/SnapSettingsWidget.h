#pragma once

#include "products/nox/editor/ComboResolution.h"
#include "products/nox/editor/ComboTuplet.h"
#include "products/nox/model/SnapSettings.h"

namespace nox
{
// The pair of drop-downs that edit the key editor's snap grid: the resolution (or "Off") and
// the tuplet. A pick is written into the snap settings tree; the combos show only what the
// tree says, so a change by any writer shows the same way. Turning snapping off keeps the
// stored resolution and tuplet for when it is turned on again.
class SnapSettingsWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit SnapSettingsWidget (SnapSettings snapSettings);
    ~SnapSettingsWidget() override;

    // Shows the tree's values in both combos, without writing anything.
    void syncFromState();

    ComboResolution& getComboResolution() { return comboResolution; }
    ComboTuplet& getComboTuplet() { return comboTuplet; }

    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void resolutionChosen (const juce::String& id);
    void tupletChosen (const juce::String& id);
    QuantizeValue readQuantizeValue() const;

    SnapSettings snapSettings;
    ComboResolution comboResolution;
    ComboTuplet comboTuplet;
};
} // namespace nox
