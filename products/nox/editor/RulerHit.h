#pragma once

namespace nox
{
class HitPointLabelElem;
}

namespace nox::ruler
{
// What a press in the ruler landed on; the ruler hands it to its tool.
struct RulerHit
{
    enum Kind : int
    {
        playFromButton = 0,
        hitPointLabel = 1,
        upperStripe = 2,
        lowerStripe = 3,
    };

    int kind = lowerStripe;
    // The label pressed, for a hitPointLabel press only; it lives only for the press's call.
    HitPointLabelElem* label = nullptr;
};
} // namespace nox::ruler
