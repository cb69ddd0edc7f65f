#pragma once

#include "standin/score/ScoreModel.h"
#include "standin/score/SimulatedScore.h"

#include <vector>

namespace standin
{
struct LaidOutSystem
{
    int firstBar;
    int lastBar; // 1-based bar numbers, inclusive
};

struct LaidOutPage
{
    std::vector<LaidOutSystem> systems;
};

// How the host would lay the score out on pages, from the break types of its bars: a bar
// marked EndOfSystem ends its system, one marked EndOfPage its system and its page, and one
// marked MiddleOfSystem or NotEndOfSystem never ends its system (the last bar of the score
// ends everything). Anywhere else a system ends after a fixed number of bars and a page after
// a fixed number of systems, as if every page had room for that much.
class PageLayout
{
public:
    static constexpr int barsPerSystem = 4;
    static constexpr int systemsPerPage = 3;

    static std::vector<LaidOutPage> compute (const SimulatedScore& score);
    static std::vector<LaidOutPage> compute (const ScoreModel& model);

    // Where a bar lies: its page and its system, both counted from 0 over the whole score
    // (-1 for a bar outside the score).
    struct Place
    {
        int page = -1;
        int system = -1;
    };
    static Place locate (const std::vector<LaidOutPage>& pages, int barNumber);
};
} // namespace standin
