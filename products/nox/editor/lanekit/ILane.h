#pragma once

#include "products/nox/model/Poser.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace nox
{
// The mapping between score time and a lane's view x, as the things drawn in a lane use it.
class ILane
{
public:
    virtual float tickPositionToViewX (int ticks) const = 0;
    virtual float poserToViewX (int barId, int pos) const = 0;
    virtual float poserToViewX (const Poser& poser) const = 0;
    virtual float tickDurationToViewWidth (int ticks) const = 0;
    virtual float viewWidthToTicks (float width) const = 0;
    virtual int poserToTicks (int barId, int pos) const = 0;
    virtual float viewXToTicks (float x) const = 0;
    virtual std::optional<Poser> viewXtoPoser (float x) const = 0;
    virtual void requestRepaint (juce::Rectangle<float> area) = 0;

protected:
    // Lanes are never destroyed through this interface.
    ~ILane() = default;
};
} // namespace nox
