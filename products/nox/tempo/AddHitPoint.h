#pragma once

#include "products/nox/model/HitPointList.h"
#include "products/nox/model/Poser.h"
#include "products/nox/tempo/HitPointRequest.h"

namespace nox::actions
{
// A new hit point at a place of the score. It joins the local list at once, without an `id`,
// so its label shows before the host answers with its list and the new point's index.
class AddHitPoint final : public HitPointRequest
{
public:
    juce::String getMethodName() const override { return "addHitPoint"; }

    // Appends a HITPOINT with the poser's bar and position and the label to the list,
    // remembers it and returns it.
    HitPoint addHitPoint (HitPointList list, const Poser& poser, const juce::String& label);

    // "<label>;<bar>,<pos>", the label escaped; "" when no hit point is remembered.
    juce::String buildDataString() const override;

protected:
    bool sendsPendingHitPoint() const override { return true; }
};
} // namespace nox::actions
