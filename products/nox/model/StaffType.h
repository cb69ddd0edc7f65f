#pragma once

#include "products/nox/model/StoredEnum.h"

#include <array>

namespace nox
{
// Whether a staff's row shows MIDI notes or an audio file's waveform.
// Stored as text (StoredEnum).
class StaffType : public StoredEnum<StaffType>
{
public:
    enum Value { midi = 0, audio = 1 };

    using StoredEnum::StoredEnum;

    static constexpr std::array<const char*, 2> texts { "Midi", "Audio" };
};
} // namespace nox
