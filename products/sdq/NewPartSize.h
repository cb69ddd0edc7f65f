#pragma once

#include "products/sdq/SdqTwoWayChoice.h"

#include <array>

namespace sdq
{
// The size of a new staff.
// "Normal" is 0, "Small" 1 (any other text).
class NewPartSize : public SdqTwoWayChoice<NewPartSize>
{
public:
    enum Id
    {
        Normal = 0,
        Small = 1
    };

    static constexpr std::array<const char*, 2> texts { "Normal", "Small" };

    NewPartSize (int id = Small) : SdqTwoWayChoice (id) {}
};
} // namespace sdq
