/*
 * Wraps a value tree holding a bar list and a staff list, and answers questions about musical time
 * by handing the bars to a BarTimeline. Edits go straight into the tree without an undo manager.
 */
#include "products/otq/Score.h"

#include <limits>

namespace otq
{
const juce::Identifier Score::SCORE ("SCORE");
const juce::Identifier Score::BAR_LIST ("BAR_LIST");
const juce::Identifier Score::STAFF_LIST ("STAFF_LIST");
const juce::Identifier Score::title ("title");
const juce::Identifier Score::fileName ("fileName");
const juce::Identifier Score::soundSet ("soundSet");
const juce::Identifier Score::duration ("duration");

Score::Score() : tree (SCORE) {}

Score::Score (juce::ValueTree t) : tree (std::move (t)) {}

juce::ValueTree Score::getBarList()
{
    return tree.getOrCreateChildWithName (BAR_LIST, nullptr);
}

juce::ValueTree Score::getStaffList()
{
    return tree.getOrCreateChildWithName (STAFF_LIST, nullptr);
}

// Looks without creating, so const callers can tell a missing list from an empty one and leave the
// tree unchanged.
std::optional<juce::ValueTree> Score::findBarList() const
{
    auto list = tree.getChildWithName (BAR_LIST);
    if (! list.isValid())
        return std::nullopt;
    return list;
}

void Score::addBar (Bar bar)
{
    getBarList().appendChild (bar.tree, nullptr);
}

void Score::addStaff (Staff staff)
{
    getStaffList().appendChild (staff.tree, nullptr);
}

std::optional<Bar> Score::findBar (int barNumber) const
{
    const auto list = findBarList();
    if (! list)
        return std::nullopt;

    for (const auto& child : *list)
    {
        Bar bar { child };
        if (bar.getBarNumber() == barNumber)
            return bar;
    }

    return std::nullopt;
}

// Each call builds a new timeline, and so does each single conversion below; loops should hold on
// to one.
BarTimeline Score::getTimeline() const
{
    return BarTimeline (tree.getChildWithName (BAR_LIST));
}

int Score::findLastBarNumber() const
{
    return getTimeline().getLastBarNumber();
}

int Score::locationToTicks (int bar, int pos) const
{
    return getTimeline().locationToTicks (bar, pos);
}

int Score::locationToTicks (const Poser& location) const
{
    return locationToTicks (location.bar, location.position);
}

Poser Score::ticksToLocation (int ticks) const
{
    return getTimeline().ticksToLocation (ticks);
}

// Not const, because getBarList adds an empty bar list to the tree when there is none.
Poser Score::getRealLocation (int bar, int pos)
{
    return BarTimeline (getBarList()).getRealLocation (bar, pos);
}

// Uses one timeline for both ends and subtracts in 64 bits, clamping to the int range instead of
// overflowing.
int Score::ticksDiff (const Poser& a, const Poser& b) const
{
    const auto timeline = getTimeline();
    const auto diff = (std::int64_t) timeline.locationToTicks (a.bar, a.position)
                      - timeline.locationToTicks (b.bar, b.position);
    return (int) juce::jlimit<std::int64_t> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), diff);
}

// Properties on the tree itself stay, and copies sharing the tree lose their lists too.
void Score::clear()
{
    tree.removeAllChildren (nullptr);
}
} // namespace otq
