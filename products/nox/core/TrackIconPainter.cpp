/*
 * Turns an icon id and a size into pixels on screen: the size is rounded to a height, the cache is
 * asked for that id and height, and on a miss the registry's PNG is decoded, rescaled and stored.
 */
#include "products/nox/core/TrackIconPainter.h"

#include <cmath>

namespace nox
{
TrackIconPainter::TrackIconPainter (const TrackIconRegistry& r)
    : registry (r)
{
}

bool TrackIconPainter::drawIconWidthHeight (juce::Graphics& g, TrackIconRegistry::IconId id, int x, int y,
                                            float size)
{
    // Tested before rounding, since 0.6 would otherwise round up to a one-pixel icon.
    if (size < 1.0f)
        return false;

    const auto image = getOrCreateResampled (id, juce::roundToInt (size));
    if (! image.isValid())
        return false;

    g.drawImageAt (image, x, y);
    return true;
}

juce::Image TrackIconPainter::getOrCreateResampled (TrackIconRegistry::IconId id, int height)
{
    const std::pair key { static_cast<int> (id), height };
    if (const auto cached = cache.find (key); cached != cache.end())
        return cached->second;

    const auto* entry = registry.getIconEntry (id);
    // Failures return before the cache is written, so they are tried again on the next call.
    if (entry == nullptr || height <= 0)
        return {};

    const auto source = juce::ImageCache::getFromMemory (entry->data, static_cast<int> (entry->size));
    if (! source.isValid() || source.getHeight() <= 0)
        return {};

    // A 64 by 128 source at height 24 gives width 12.
    auto width = static_cast<int> (std::lround (static_cast<float> (source.getWidth()) * static_cast<float> (height)
                                                / static_cast<float> (source.getHeight())));
    if (width < 2)
        width = 1;

    auto resampled = source.rescaled (width, height, juce::Graphics::highResamplingQuality);
    cache.emplace (key, resampled);
    return resampled;
}
} // namespace nox
