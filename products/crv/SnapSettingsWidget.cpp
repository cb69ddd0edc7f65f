/*
 * Passes a snap grid between the owner and the combo, stripping the tuplet in both directions, so
 * that settings and combo already agree when onChange runs.
 */
#include "products/crv/SnapSettingsWidget.h"

namespace crv
{
namespace
{
namespace snap_widget
{
SnapSettings withoutTuplet (SnapSettings settings)
{
    settings.value.tuplet = {};
    return settings;
}
} // namespace snap_widget
} // namespace

SnapSettingsWidget::SnapSettingsWidget (SnapSettings initial, std::function<void (const SnapSettings&)> onChangeToUse)
    : onChange (std::move (onChangeToUse))
{
    addAndMakeVisible (combo);
    syncFrom (initial);
}

void SnapSettingsWidget::syncFrom (const SnapSettings& given)
{
    settings = snap_widget::withoutTuplet (given);
    combo.syncFrom (settings);
    // An ordinary sync stays silent; the owner is called back only when a tuplet was dropped,
    // possibly while the constructor still runs.
    if (! given.value.tuplet.isNone() && onChange)
        onChange (settings);
}

void SnapSettingsWidget::chosen (SnapSettings choice)
{
    settings = snap_widget::withoutTuplet (choice);
    combo.syncFrom (settings);
    if (onChange)
        onChange (settings);
}
} // namespace crv
