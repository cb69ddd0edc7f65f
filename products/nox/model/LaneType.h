#pragma once

#include "products/nox/model/StoredEnum.h"

#include <array>

namespace nox
{
// What a staff's row shows over its piano roll: nothing, velocities or an automation curve.
// Stored as text (StoredEnum).
class LaneType : public StoredEnum<LaneType>
{
public:
    enum Value { none = 0, velocity = 1, automation = 2 };

    using StoredEnum::StoredEnum;

    static constexpr std::array<const char*, 3> texts { "None", "Velocity", "Automation" };
};
} // namespace nox
