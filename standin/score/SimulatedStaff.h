#pragma once

#include "standin/plugin-language/NativeObject.h"

#include <vector>

namespace standin
{
class ScriptHost;

// A staff of the simulated score: its number (0 for the system staff) and its bars,
// counted from 1.
class SimulatedStaff : public NativeObject
{
public:
    SimulatedStaff (ScriptHost& host, int staffNumber, const std::vector<int>& barLengths);
};
} // namespace standin
