#pragma once

#include "products/nox/model/CurvePoint.h"

#include <optional>
#include <vector>

namespace nox
{
// The score's tempo curve: a start level and its points, kept in order of bar id, then
// position, under a CORE child. A handle on the curve's CURVE tree; copies share the tree.
//
// Every operation here keeps the order, so lookups search it by halving instead of walking it.
class Curve2
{
public:
    static const juce::Identifier CURVE;
    static const juce::Identifier CORE;
    static const juce::Identifier startLevel;

    static constexpr float minTempo = 0.0f;
    static constexpr float maxTempo = 1200.0f;

    // Orders CURVEPOINT trees by barId, then pos (missing values read 0).
    struct Sorter
    {
        int compareElements (const juce::ValueTree& a, const juce::ValueTree& b) const;
    };

    explicit Curve2 (juce::ValueTree tree);

    juce::ValueTree getOrCreateCoreSt();

    // The tempo before the first point; 0 when missing.
    float getStartLevel() const;
    void setStartLevel (float level);

    // Clamps the value to 0..1200 and rounds it to two decimals. A point at the same place
    // and of the same muted state is updated (value and shape only) instead of added, and any
    // further such points are removed, so a place holds at most one playing and one muted point.
    void addOrUpdatePoint (CurvePoint point);

    std::vector<CurvePoint> findPointsAtPoser (const Poser& poser);
    void removePoint (const CurvePoint& point);
    // Removes every point; the start level stays.
    void clear();

    // Drawn nodes only; a clear bound gives nothing.
    std::vector<CurvePoint> findNodesIncl (const Poser& from, const Poser& to);
    std::vector<CurvePoint> findNodesExcl (const Poser& from, const Poser& to);

    // The nearest playing point of any type before or after one of the curve's points.
    std::optional<CurvePoint> findAnchorBeforePoint (const CurvePoint& point);
    std::optional<CurvePoint> findAnchorAfterPoint (const CurvePoint& point);
    // The last playing point strictly before the place, or the first strictly after it.
    std::optional<CurvePoint> findAnchorBeforePoser (const Poser& poser);
    std::optional<CurvePoint> findAnchorAfterPoser (const Poser& poser);

    // The value of the last playing point at or before the place, or the start level;
    // ramps are not followed here.
    float getValueAtPoser (const Poser& poser);

    // The last playing point at or before the place; none for a clear poser.
    std::optional<CurvePoint> findPlayingPointAtOrBeforePoser (const Poser& poser);
    // The first point, muted or not, that is not at or before the place: for a clear poser,
    // which orders with nothing, that is the first point of the curve.
    std::optional<CurvePoint> findPointAfterPoser (const Poser& poser);

    juce::ValueTree tree;

private:
    int lowerBound (const juce::ValueTree& core, int barId, int pos) const;
    int upperBound (const juce::ValueTree& core, int barId, int pos) const;
};
} // namespace nox
