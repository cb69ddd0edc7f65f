#pragma once

#include "standin/plugin-language/NativeObject.h"

#include <vector>

namespace standin
{
class ScriptHost;

// The active score as the scripts see it: its information text (`OtherInformation`), the
// write-only redraw switch, its file name and a system staff with bars of given lengths.
// Each tool's script adds what it touches (staves, notes, texts, selection, playback) here.
class SimulatedScore : public NativeObject
{
public:
    SimulatedScore (ScriptHost& host, std::vector<int> barLengths = { 1024 });

    juce::String otherInformation;
    juce::String fileName;
    // Every value written to `Redraw`, in order.
    juce::Array<bool> redrawWrites;

    const std::vector<int>& getBarLengths() const { return barLengths; }

private:
    std::vector<int> barLengths;
};
} // namespace standin
