#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace crv
{
// One bar of a score payload's bar list, as the MIDI writer and the clip preview place it:
// its length in score ticks (256 to the quarter note), its meter (0/0 when unreadable) and
// the file tick (960 to the quarter note) at which it starts.
struct ScorePayloadBarInfo
{
    int barNumber = 0;
    int length = 0;
    int numerator = 0;
    int denominator = 0;
    double startTick = 0.0;
};

using ScorePayloadBarTable = std::vector<ScorePayloadBarInfo>;
// Bar number to row of the table; a later row with the same bar number takes the number over.
using ScorePayloadBarIndex = std::map<int, std::size_t>;
} // namespace crv
