#pragma once

#include "products/nox/model/Poser.h"
#include "products/nox/tempo/HitPointRequest.h"

namespace nox::actions
{
// A renamed or moved hit point. The local HITPOINT takes the change at once; the host's
// reply replaces it with what the score holds.
class EditHitPoint final : public HitPointRequest
{
public:
    juce::String getMethodName() const override { return "editHitPoint"; }

    void begin() override;

    // Remembers the hit point and writes the label into it.
    void updateHitPoint (HitPoint point, const juce::String& label);
    // Remembers the hit point and its new place and writes the place into it.
    void updateHitPointPoser (HitPoint point, const Poser& poser);

    // "<id>;<label>;" and, after a move, "<bar>,<pos>", all read back from the local HITPOINT
    // (a missing id reads 0, a missing label ""); the label is escaped so that it travels
    // whole. "" when no hit point is remembered.
    juce::String buildDataString() const override;

    const std::optional<Poser>& getNewPoser() const { return newPoser; }

private:
    std::optional<Poser> newPoser;
};
} // namespace nox::actions
