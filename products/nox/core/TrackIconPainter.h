#pragma once

#include "products/nox/core/TrackIconRegistry.h"

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <utility>

namespace nox
{
// Draws the instrument icons at any height. Track headers repaint often, so each icon is
// decoded and resampled once per height and afterwards drawn unscaled from the cache, which
// lives as long as the painter.
class TrackIconPainter
{
public:
    explicit TrackIconPainter (const TrackIconRegistry& registry);

    // Draws the icon with its top-left corner at (x, y), size rounded to whole pixels as its
    // height. Draws nothing below one pixel or for an image that cannot be read; returns
    // whether it drew.
    bool drawIconWidthHeight (juce::Graphics& g, TrackIconRegistry::IconId id, int x, int y, float size);

    // The icon at that height, keeping its proportions; invalid when it cannot be made.
    juce::Image getOrCreateResampled (TrackIconRegistry::IconId id, int height);

    size_t getCachedImageCount() const { return cache.size(); }

private:
    const TrackIconRegistry& registry;
    std::map<std::pair<int, int>, juce::Image> cache;
};
} // namespace nox
