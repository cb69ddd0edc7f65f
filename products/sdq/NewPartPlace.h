#pragma once

#include "products/sdq/SdqTwoWayChoice.h"

#include <array>

namespace sdq
{
// Where a new staff goes: above the passage's staff or at the bottom of the score.
// "Above" is 0, "Below" 1 (any other text).
class NewPartPlace : public SdqTwoWayChoice<NewPartPlace>
{
public:
    enum Id
    {
        Above = 0,
        Below = 1
    };

    static constexpr std::array<const char*, 2> texts { "Above", "Below" };

    NewPartPlace (int id = Below) : SdqTwoWayChoice (id) {}
};
} // namespace sdq
