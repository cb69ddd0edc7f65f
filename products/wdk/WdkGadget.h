#pragma once

#include "engine/Gadget2.h"
#include "products/wdk/State.h"

#include <functional>

namespace wdk
{
// The key signature tool's window. It holds a handle of the tool's tree (not a copy), so
// what it edits is what the tool stores and sends. The close callback is Gadget2's onClose.
class WdkGadget : public Gadget2
{
public:
    explicit WdkGadget (State state);

    // Asked to draw the signature in the score.
    std::function<void()> onApply;

    State getToolState() const { return state; }

private:
    State state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WdkGadget)
};
} // namespace wdk
