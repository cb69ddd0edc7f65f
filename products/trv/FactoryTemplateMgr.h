#pragma once

#include "products/trv/State.h"

class Product;

namespace trv
{
// The part template that comes with the application: written into the tool's preferences
// folder when it is not there, and chosen as the template while the user has chosen none.
class FactoryTemplateMgr
{
public:
    static constexpr const char* fileName = "ZJQ_PARTS_TEMPLATE.sib";

    // "Templates/ZJQ_PARTS_TEMPLATE.sib" in the tool's preferences folder (the folder "Templates"
    // is made when missing).
    static juce::File getFactoryTemplateFile (Product& product);
    // Writes the template when its file is missing (an existing file is never overwritten);
    // then, when no template is chosen, chooses it. True only when the choice was just made;
    // false, with nothing changed, when the write fails.
    static bool ensureInstalled (Product& product, State& state);
    // ensureInstalled, and when it chose the template, the state file is stored at once.
    static void ensureAndPersistIfNeeded (Product& product, State& state);

    static constexpr const char* stateFileName = "TorvaneTool.xml";
};
} // namespace trv
