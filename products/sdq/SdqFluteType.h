#pragma once

#include "products/sdq/SdqTwoWayChoice.h"

#include <array>

namespace sdq
{
// Five- or six-hole flute: "FiveHole" or "SixHole" (any other text).
class SdqFluteType : public SdqTwoWayChoice<SdqFluteType>
{
public:
    enum Id
    {
        FiveHole = 0,
        SixHole = 1
    };

    static constexpr std::array<const char*, 2> texts { "FiveHole", "SixHole" };

    SdqFluteType (int id = SixHole) : SdqTwoWayChoice (id) {}

    Id getId() const { return getValue() == 0 ? FiveHole : SixHole; }
    int getHoleCount() const { return getId() == FiveHole ? 5 : 6; }
};
} // namespace sdq
