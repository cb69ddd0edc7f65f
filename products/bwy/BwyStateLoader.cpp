#include "products/bwy/BwyStateLoader.h"

#include "engine/utils/VarInt.h"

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
        // A member that is missing reads 0; a number beyond the int range reads as the nearest
        // end of it; a text by its leading integer.
        pages.addPage (VarInt::read (element["index"]), VarInt::read (element["firstBar"]), VarInt::read (element["barCount"]),
                       VarInt::read (element["systemCount"]));
    }
}
} // namespace bwy
