#pragma once

#include "products/sdq/SdqTwoWayChoice.h"

#include <array>

namespace sdq
{
// Which way a passage is transposed: tablature to concert pitch, or concert pitch to Nakai tablature.
// "Concert" is 0, "NakaiTab" 1 (any other text).
class TransposeDirection : public SdqTwoWayChoice<TransposeDirection>
{
public:
    enum Id
    {
        Concert = 0,
        NakaiTab = 1
    };

    static constexpr std::array<const char*, 2> texts { "Concert", "NakaiTab" };

    TransposeDirection (int id = NakaiTab) : SdqTwoWayChoice (id) {}
};
} // namespace sdq
