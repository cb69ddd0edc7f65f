/*
 * Ties two drop-downs to the snap settings tree. A pick runs a handler that writes the tree, the
 * tree notifies this listener, and syncFromState then sets both combos from what is stored.
 * Resolution and tuplet share one text property, so each handler reads it, replaces its own half
 * and writes the whole back.
 */
#include "products/nox/editor/SnapSettingsWidget.h"

namespace nox
{
SnapSettingsWidget::SnapSettingsWidget (SnapSettings settings)
    : snapSettings (std::move (settings))
{
    // The off choices look like every other choice here.
    for (auto* combo : { static_cast<ui::Combo*> (&comboResolution), static_cast<ui::Combo*> (&comboTuplet) })
    {
        combo->setBgColor (juce::Colour (0xff666666));
        combo->setBgColorOff (juce::Colour (0xff666666));
        addAndMakeVisible (*combo);
    }

    comboResolution.onChange = [this] (juce::String id) { resolutionChosen (id); };
    comboTuplet.onChange = [this] (juce::String id) { tupletChosen (id); };
    snapSettings.tree.addListener (this);
    syncFromState();
}

SnapSettingsWidget::~SnapSettingsWidget()
{
    // JUCE keeps listeners on the ValueTree handle they were added to, so removal has to go
    // through this same member.
    snapSettings.tree.removeListener (this);
}

QuantizeValue SnapSettingsWidget::readQuantizeValue() const
{
    return QuantizeValue::fromString (snapSettings.tree[SnapSettings::quantizeValue].toString());
}

void SnapSettingsWidget::syncFromState()
{
    const auto value = readQuantizeValue();
    const auto& tree = snapSettings.tree;
    // A tree without the enabled property counts as snapping on.
    const auto enabled = ! tree.hasProperty (SnapSettings::enabled) || static_cast<bool> (tree[SnapSettings::enabled]);

    comboResolution.setSelectedIdLocally (enabled ? ComboResolution::comboIdFromResolution (value.getResolution())
                                                  : juce::String (ComboResolution::offId));
    comboTuplet.setSelectedIdLocally (value.getTuplet().toString());
}

void SnapSettingsWidget::resolutionChosen (const juce::String& id)
{
    // An empty id, "0" and the off id all end here with just the flag cleared.
    if (id.isEmpty() || id == "0" || id == ComboResolution::offId)
    {
        snapSettings.tree.setProperty (SnapSettings::enabled, false, nullptr);
        return;
    }

    // This write notifies at once, so the combos briefly show the old resolution before the second
    // write below. The id is the lambda's own copy and outlives that sync.
    snapSettings.tree.setProperty (SnapSettings::enabled, true, nullptr);
    const auto current = readQuantizeValue();
    const QuantizeValue chosen (ComboResolution::resolutionFromComboId (id), current.getTuplet());
    snapSettings.tree.setProperty (SnapSettings::quantizeValue, chosen.toString(), nullptr);
}

// Leaves the enabled flag alone: a tuplet picked while snapping is off is stored, and the
// resolution combo stays on its off choice.
void SnapSettingsWidget::tupletChosen (const juce::String& id)
{
    const auto current = readQuantizeValue();
    const QuantizeValue chosen (current.getResolution(), QuantizeValue::Tuplet::fromString (id));
    snapSettings.tree.setProperty (SnapSettings::quantizeValue, chosen.toString(), nullptr);
}

void SnapSettingsWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == SnapSettings::enabled || property == SnapSettings::quantizeValue)
        syncFromState();
}

void SnapSettingsWidget::resized()
{
    // The 4 is the gap between the combos: a width of 104 gives two of 50, the second starting at
    // 54.
    const auto half = (getWidth() - 4) / 2;
    comboResolution.setBounds (0, 0, half, getHeight());
    comboTuplet.setBounds (half + 4, 0, half, getHeight());
}
} // namespace nox
