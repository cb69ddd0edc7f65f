#include "products/bwy/BwyStateLoader.h"

namespace bwy
{
void BwyStateLoader::load (BwyState state, const juce::var& report)
{
    auto pages = state.getPageList();
    pages.clear();

    const auto* list = report["pageList"].getArray();
    if (list == nullptr)
        return;

    for (const auto& element : *list)
    {
        if (element.getDynamicObject() == nullptr || element.isArray())
            continue;
        // A member that is missing reads 0; one that is not a number reads as the framework
        // turns it into an int.
        pages.addPage ((int) element["index"], (int) element["firstBar"], (int) element["barCount"],
                       (int) element["systemCount"]);
    }
}
} // namespace bwy
