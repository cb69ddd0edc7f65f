#pragma once

#include "products/nox/core/EffectiveTrackStyle.h"
#include "products/nox/core/TrackIconPainter.h"
#include "products/nox/core/TrackIconRegistry.h"
#include "products/nox/core/TrackStyleFactoryPresetSvc.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/TrackStyleOverrides.h"

namespace nox
{
// The look of each staff's track: its factory style, the staff's own overrides of colour and
// initials, initials from its names, and the drawing of its instrument icon.
class TrackStyleSvc
{
public:
    TrackStyleSvc();

    EffectiveTrackStyle resolve (const Staff& staff) const;

    // A present colour (ARGB hex text) or present initials (even empty ones) replace the
    // style's. An icon override is not applied: the icon always comes from the factory row.
    void applySparseOverrides (EffectiveTrackStyle& style, const TrackStyleOverrides& overrides) const;

    // The short name, or the name when that is empty.
    juce::String calcAutomaticInitials (const Staff& staff) const;

    bool drawIconWidthHeight (juce::Graphics& g, TrackIconRegistry::IconId id, int x, int y, float size);

    TrackIconPainter& getIconPainter() { return iconPainter; }

private:
    TrackIconRegistry iconRegistry;
    TrackIconPainter iconPainter;
    TrackStyleFactoryPresetSvc presetSvc;
};
} // namespace nox
