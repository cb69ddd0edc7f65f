/*
 * Walks the bars once, closing systems and pages where break types or the fixed capacities demand
 * it, and then finds a bar again by searching the result in the same order.
 */
#include "standin/score/PageLayout.h"

#include "standin/score/SimulatedScore.h"

namespace standin
{
std::vector<LaidOutPage> PageLayout::compute (const SimulatedScore& score)
{
    return compute (*score.getModelPointer());
}

std::vector<LaidOutPage> PageLayout::compute (const ScoreModel& model)
{
    std::vector<LaidOutPage> pages;
    LaidOutPage page;
    int systemStart = 1;
    const auto barCount = model.getBarCount();
    for (int bar = 1; bar <= barCount; ++bar)
    {
        const auto breakType = model.bars[(size_t) bar - 1].breakType;
        const bool endOfPage = breakType == ScoreModel::kEndOfPage;
        const bool keptInSystem = breakType == ScoreModel::kMiddleOfSystem || breakType == ScoreModel::kNotEndOfSystem;
        // With no breaks given, bar 4 closes the first system because 4 - 1 + 1 reaches
        // barsPerSystem; a kept bar lets the system grow past four.
        const bool endOfSystem = endOfPage || breakType == ScoreModel::kEndOfSystem
                                 || (! keptInSystem && bar - systemStart + 1 >= barsPerSystem) || bar == barCount;
        if (! endOfSystem)
            continue;
        page.systems.push_back ({ systemStart, bar });
        systemStart = bar + 1;
        if (endOfPage || (int) page.systems.size() >= systemsPerPage || bar == barCount)
        {
            pages.push_back (std::move (page));
            // A moved-from page has no promised contents, so it is reset before the next system
            // goes in.
            page = {};
        }
    }
    return pages;
}

PageLayout::Place PageLayout::locate (const std::vector<LaidOutPage>& pages, int barNumber)
{
    int system = 0;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const auto& s : pages[p].systems)
        {
            if (barNumber >= s.firstBar && barNumber <= s.lastBar)
                return { (int) p, system };
            // Not reset between pages, since systems count over the whole score.
            ++system;
        }
    return {};
}
} // namespace standin
