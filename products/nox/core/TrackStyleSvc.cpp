/*
 * Builds a staff's track style in layers: the factory preset first, then the overrides found in
 * the staff's metadata, then initials from its names if none are set. Icon drawing is passed on to
 * the painter, which keeps its cache between calls.
 */
#include "products/nox/core/TrackStyleSvc.h"

#include "products/nox/model/StaffMetaData.h"

namespace nox
{
// The painter holds a reference to the registry, so iconRegistry must stay declared before
// iconPainter to outlive it.
TrackStyleSvc::TrackStyleSvc()
    : iconPainter (iconRegistry)
{
}

EffectiveTrackStyle TrackStyleSvc::resolve (const Staff& staff) const
{
    const auto preset = presetSvc.resolve (staff);
    EffectiveTrackStyle style { preset.color, preset.initials, preset.iconId };

    if (const auto metaData = staff.findStaffMetaData())
        if (const auto overrides = StaffMetaData (*metaData).findTrackStyleOverrides())
            applySparseOverrides (style, *overrides);

    // This comes after the overrides, so an override with empty initials also ends up with the
    // automatic ones.
    if (style.initials.isEmpty())
        style.initials = calcAutomaticInitials (staff);
    return style;
}

void TrackStyleSvc::applySparseOverrides (EffectiveTrackStyle& style, const TrackStyleOverrides& overrides) const
{
    const auto& tree = overrides.tree;
    if (tree.hasProperty (TrackStyleOverrides::backgroundColor))
        style.backgroundColor = juce::Colour::fromString (tree[TrackStyleOverrides::backgroundColor].toString());
    if (tree.hasProperty (TrackStyleOverrides::initials))
        style.initials = tree[TrackStyleOverrides::initials].toString();
}

juce::String TrackStyleSvc::calcAutomaticInitials (const Staff& staff) const
{
    const auto shortName = staff.tree[Staff::shortName].toString();
    return shortName.isNotEmpty() ? shortName : staff.tree[Staff::name].toString();
}

bool TrackStyleSvc::drawIconWidthHeight (juce::Graphics& g, TrackIconRegistry::IconId id, int x, int y, float size)
{
    return iconPainter.drawIconWidthHeight (g, id, x, y, size);
}
} // namespace nox
