#pragma once

#include "standin/plugin-language/NativeObject.h"

namespace standin
{
// A bar of the simulated score: its number (from 1), its length in ticks and its staff.
class SimulatedBar : public NativeObject
{
public:
    SimulatedBar (int barNumber, int length, const ScriptValue& parentStaff);
};
} // namespace standin
