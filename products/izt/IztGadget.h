#pragma once

#include "engine/Gadget2.h"
#include "products/izt/State.h"

#include <functional>

namespace izt
{
// The accidental tool's window. It holds a handle of the tool's tree (not a copy). The close
// callback is Gadget2's onClose.
class IztGadget : public Gadget2
{
public:
    explicit IztGadget (State state);

    // Asked to place the group before the selected notes.
    std::function<void()> onApply;

    State getToolState() const { return state; }

private:
    State state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IztGadget)
};
} // namespace izt
