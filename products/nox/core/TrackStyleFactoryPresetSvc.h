#pragma once

#include "products/nox/core/TrackStylePreset.h"
#include "products/nox/model/Staff.h"

#include <optional>
#include <vector>

namespace nox
{
// The factory track styles: a fixed table from the host's instrument style ids and common
// staff names to a family colour and an icon, and the lookup of a staff's row.
class TrackStyleFactoryPresetSvc
{
public:
    TrackStyleFactoryPresetSvc();

    // The staff's row: by its exact instrument type, else by its name, else by the longest
    // style id its instrument type begins with, else the default row.
    TrackStylePreset resolve (const Staff& staff) const;

    std::optional<TrackStylePreset> lookupFactoryPresetByExactStyleId (const juce::String& styleId) const;
    // The row whose longest matching alias is longest; of equal rows the earlier.
    std::optional<TrackStylePreset> lookupFactoryPresetByStaffName (const juce::String& name) const;
    // The row of the style id with the most dots that the instrument type begins with.
    std::optional<TrackStylePreset> lookupFactoryPresetByStyleIdPrefix (const juce::String& instrumentType) const;

    const std::vector<TrackStylePreset>& getPresets() const { return presets; }

private:
    // The table is the same for every service: built once, on first use.
    static const std::vector<TrackStylePreset>& buildFactoryPresets();
    const TrackStylePreset& getDefaultPreset() const;

    const std::vector<TrackStylePreset>& presets;
};
} // namespace nox
