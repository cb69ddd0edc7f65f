#include "products/otq/Score.h"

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

int Score::findLastBarNumber() const
{
    int last = 0;

    if (const auto list = findBarList())
        for (const auto& child : *list)
            last = juce::jmax (last, Bar (child).getBarNumber());

    return last;
}

int Score::locationToTicks (int bar, int pos) const
{
    const auto list = findBarList();
    if (! list)
        return pos;

    int ticks = pos;

    for (const auto& child : *list)
    {
        const Bar b { child };
        if (b.getBarNumber() == bar)
            break;
        ticks += b.getLength();
    }

    return ticks;
}

int Score::locationToTicks (const Poser& location) const
{
    return locationToTicks (location.bar, location.position);
}

Poser Score::ticksToLocation (int ticks) const
{
    const auto list = findBarList();
    if (! list || list->getNumChildren() == 0)
        return { 1, ticks };

    const int lastBarNumber = findLastBarNumber();
    const int numBars = list->getNumChildren();

    for (int i = 0; i < numBars; ++i)
    {
        const Bar b { list->getChild (i) };

        if (b.getLength() > ticks || b.getBarNumber() == lastBarNumber || i == numBars - 1)
            return { b.getBarNumber(), ticks };

        ticks -= b.getLength();
    }

    return { 1, ticks };
}

Poser Score::getRealLocation (int bar, int pos)
{
    int ticks = pos;

    for (const auto& child : getBarList())
    {
        const Bar b { child };
        if (b.getBarNumber() < bar)
            ticks += b.getLength();
    }

    return ticksToLocation (ticks);
}

int Score::ticksDiff (const Poser& a, const Poser& b) const
{
    return locationToTicks (a) - locationToTicks (b);
}

void Score::clear()
{
    tree.removeAllChildren (nullptr);
}
} // namespace otq
