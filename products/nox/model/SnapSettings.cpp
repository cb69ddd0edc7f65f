/*
 * Turns the stored grid setting into a tick step and rounds positions and durations down to it.
 * The step is worked out afresh on each call, so a changed setting takes effect at once.
 */
#include "products/nox/model/SnapSettings.h"

#include "products/nox/model/QuantizeValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nox
{
const juce::Identifier SnapSettings::SNAP_SETTINGS ("SNAP_SETTINGS");
const juce::Identifier SnapSettings::enabled ("enabled");
const juce::Identifier SnapSettings::quantizeValue ("quantizeValue");

SnapSettings::SnapSettings (juce::ValueTree t)
    : tree (std::move (t))
{
}

int SnapSettings::toSnapTicks() const
{
    if (tree.hasProperty (enabled) && ! static_cast<bool> (tree[enabled]))
        return 0;

    return QuantizeValue::fromString (tree[quantizeValue].toString()).toTicks();
}

int SnapSettings::snapToFloor (int ticks) const
{
    const auto step = toSnapTicks();

    // The framework's record of the keys held now, kept current by the message thread.
    if (step <= 0 || juce::ModifierKeys::currentModifiers.isCtrlDown())
        return ticks;

    // With a step of 120, 250 loses its remainder 10 and gives 240, while -50 has remainder -50
    // and gives 0.
    return ticks - ticks % step;
}

int SnapSettings::snapDurationToFloor (int durationTicks) const
{
    const auto snapped = snapToFloor (durationTicks);
    return snapped <= 0 ? toSnapTicks() : snapped;
}
} // namespace nox
