#pragma once

#include "products/nox/tempo/HitPointRequest.h"

namespace nox::actions
{
// A hit point to take out of the score. The local list keeps it until the reply replaces the
// whole list.
class DeleteHitPoint final : public HitPointRequest
{
public:
    juce::String getMethodName() const override { return "deleteHitPoint"; }

    void setHitPoint (HitPoint point) { hitPoint = std::move (point); }

    // The id alone (0 when missing); "" when no hit point is remembered.
    juce::String buildDataString() const override;
};
} // namespace nox::actions
