#include "standin/score/PageLayout.h"

namespace standin
{
// Four bars to a system and three systems to a page.
std::vector<LaidOutPage> PageLayout::compute (const SimulatedScore& score)
{
    constexpr int barsPerSystem = 4, systemsPerPage = 3;
    std::vector<LaidOutPage> pages;
    const auto barCount = score.getModelPointer()->getBarCount();
    for (int first = 1; first <= barCount; first += barsPerSystem)
    {
        if (pages.empty() || (int) pages.back().systems.size() == systemsPerPage)
            pages.emplace_back();
        pages.back().systems.push_back ({ first, std::min (first + barsPerSystem - 1, barCount) });
    }
    return pages;
}
} // namespace standin
