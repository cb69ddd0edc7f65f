#pragma once

#include "products/nox/model/StoredEnum.h"

#include <array>

namespace nox
{
// How a staff's key editor row takes its height: fitted to the editor, or a fixed height.
// Stored as text (StoredEnum).
class HeightMode : public StoredEnum<HeightMode>
{
public:
    enum Value { autoFit = 0, fixed = 1 };

    using StoredEnum::StoredEnum;

    static constexpr std::array<const char*, 2> texts { "AutoFit", "Fixed" };
};
} // namespace nox
