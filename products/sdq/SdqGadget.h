#pragma once

#include "engine/Gadget2.h"
#include "engine/IProduct.h"
#include "products/sdq/SdqPreferences.h"
#include "products/sdq/SdqState.h"

#include <functional>

namespace sdq
{
// The flute tool's window. It shares the tool's state and preferences trees, so what it edits
// is the tool's own state; its buttons reach the tool only through the callbacks the tool wires.
class SdqGadget : public Gadget2
{
public:
    SdqGadget (IProduct& product, SdqState state, SdqPreferences preferences);

    std::function<void()> onInsertDiagram;
    std::function<void()> onAutoInsert;
    std::function<void()> onSelectDiagrams;
    std::function<void()> onTranspose;

    IProduct& getProduct() const { return product; }
    SdqState getState() const { return state; }
    SdqPreferences getPreferences() const { return preferences; }

private:
    IProduct& product;
    SdqState state;
    SdqPreferences preferences;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqGadget)
};
} // namespace sdq
