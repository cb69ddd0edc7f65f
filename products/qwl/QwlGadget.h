#pragma once

#include "engine/Gadget2.h"
#include "products/qwl/QwlState.h"

#include <functional>

namespace qwl
{
// The harp tool's window. It shares the tool's state tree, so the pedals and options it
// edits are what the next request sends. The close callback is Gadget2's onClose.
class QwlGadget : public Gadget2
{
public:
    explicit QwlGadget (QwlState state);

    std::function<void()> onApply;
    std::function<void()> onInsertDiagram;
    std::function<void()> onUndo;
    std::function<void()> onRedo;

    QwlState getState() const { return state; }

private:
    QwlState state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlGadget)
};
} // namespace qwl
