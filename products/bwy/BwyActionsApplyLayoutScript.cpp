/*
 * Turns the text of a layout script into the page list sent as the action's argument. The text is
 * cut into entries, each entry into a last bar and a system count, and each page's bars are then
 * split into systems. The next page's first bar is carried from entry to entry, so the order of
 * the entries decides where pages start.
 */
#include "products/bwy/BwyActionsApplyLayoutScript.h"

namespace bwy::BwyActions
{
namespace
{
namespace bwy_apply_layout_script
{
// Rounds halves away from zero as the host's scripts expect the bars, in single precision.
std::int64_t roundHalfAway (float x)
{
    // The constant sits just below a half: with 0.5f, the largest float under 0.5 would add up to
    // 1 and round up. 2.5 still gives 3, and -2.5 gives -3.
    return x >= 0.0f ? (std::int64_t) (x + 0.49999997f) : (std::int64_t) (x - 0.49999997f);
}

juce::var number (std::int64_t n)
{
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        return (int) n;
    return (juce::int64) n;
}

juce::var system (std::int64_t firstBar, std::int64_t lastBar)
{
    auto* object = new juce::DynamicObject();
    juce::var result (object);
    object->setProperty ("firstBar", number (firstBar));
    object->setProperty ("lastBar", number (lastBar));
    return result;
}
} // namespace bwy_apply_layout_script
} // namespace

juce::var ApplyLayoutScript::createSystemList (int firstBar, int lastBar, int systemCount)
{
    using namespace bwy_apply_layout_script;

    juce::Array<juce::var> systems;
    const auto end = (std::int64_t) lastBar + 1;
    auto span = end - firstBar;
    if (span < 0)
        span = 1;
    const auto count = systemCount < 2 ? 1 : systemCount;
    // Bars 1 to 8 in three systems: the step is 8 / 3, the places are 1, 3.67, 6.33 and 9, and the
    // systems become 1 to 3, 4 to 5 and 6 to 8.
    const auto step = (float) span / (float) count;

    auto pos = (float) firstBar;
    while (pos < (float) end)
    {
        const auto next = pos + step;
        // Far from 1, a step smaller than the float's spacing no longer moves the place.
        if (! (next > pos))
            break;
        // A system ends one bar before the rounded start of the next, so the two leave no gap. The
        // minimum keeps a large bar number, rounded up as a float, from passing the page's end.
        const auto last = std::min (roundHalfAway (next) - 1, (std::int64_t) lastBar);
        systems.add (system (roundHalfAway (pos), last));
        pos = next;
    }
    return systems;
}

juce::var ApplyLayoutScript::layoutScriptToVar (const juce::String& script)
{
    juce::StringArray entries;
    entries.addTokens (script, "-\r\n", "");
    entries.trim();
    entries.removeEmptyStrings();

    juce::Array<juce::var> pages;
    juce::String error;
    std::int64_t nextFirstBar = 1;

    for (const auto& entry : entries)
    {
        const auto parts = juce::StringArray::fromTokens (entry, "a", "");
        const auto pageNumber = pages.size();
        const auto systemCount = parts.size() == 2 ? parts[1].getIntValue() : 0;
        if (parts.size() != 2 || systemCount > maxSystemCount)
        {
            // Reading stops at this entry, so "8a3 - 14" reports page 2 and keeps page 1.
            error = "Could not recognize syntax of page " + juce::String (pageNumber + 1) + ": '" + entry
                    + "'. Remember to use [Last bar]a[SystemCount]";
            break;
        }

        const auto lastBar = parts[0].getIntValue();
        // The first bar runs on past the largest whole number only after a page that ends there.
        const auto firstBar = (int) std::min (nextFirstBar, (std::int64_t) std::numeric_limits<int>::max());

        auto* page = new juce::DynamicObject();
        juce::var pageVar (page);
        page->setProperty ("index", pageNumber);
        page->setProperty ("firstBar", firstBar);
        page->setProperty ("lastBar", lastBar);
        page->setProperty ("systemCount", systemCount);
        page->setProperty ("systemList", createSystemList (firstBar, lastBar, systemCount));
        pages.add (pageVar);

        nextFirstBar = (std::int64_t) lastBar + 1;
    }

    auto* result = new juce::DynamicObject();
    juce::var resultVar (result);
    if (error.isNotEmpty())
        result->setProperty ("error", error);
    result->setProperty ("pageList", pages);
    return resultVar;
}
} // namespace bwy::BwyActions
