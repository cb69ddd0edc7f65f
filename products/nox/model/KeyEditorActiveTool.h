#pragma once

#include "products/nox/model/StoredEnum.h"

#include <array>

namespace nox
{
// The key editor's edit tool: the pointer, or the pen that draws phantom notes.
// Stored as text (StoredEnum).
class KeyEditorActiveTool : public StoredEnum<KeyEditorActiveTool>
{
public:
    enum Value { pointer = 0, phantom = 1 };

    using StoredEnum::StoredEnum;

    static constexpr std::array<const char*, 2> texts { "Pointer", "Phantom" };
};
} // namespace nox
