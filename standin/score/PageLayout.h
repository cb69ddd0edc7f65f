#pragma once

#include "standin/score/SimulatedScore.h"

#include <vector>

namespace standin
{
struct LaidOutSystem
{
    int firstBar;
    int lastBar;
}; // 1-based bar numbers, inclusive

struct LaidOutPage
{
    std::vector<LaidOutSystem> systems;
};

// How the host lays a score out in pages and systems.
class PageLayout
{
public:
    static std::vector<LaidOutPage> compute (const SimulatedScore& score);
};
} // namespace standin
