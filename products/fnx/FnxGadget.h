#pragma once

#include "engine/Gadget2.h"
#include "products/fnx/FnxScoreState.h"
#include "products/fnx/FnxState.h"

#include <functional>

namespace fnx
{
// The stem export tool's window. It holds handles of the tool's two trees (not copies), so
// what it edits is what the tool stores and sends. The close callback is Gadget2's onClose.
class FnxGadget : public Gadget2
{
public:
    FnxGadget (FnxState options, FnxScoreState scoreState);

    std::function<void()> onAddStem;
    std::function<void()> onExport;
    std::function<void (int stemId)> onRemoveStem;

    FnxState getOptions() const { return options; }
    FnxScoreState getScoreState() const { return scoreState; }

private:
    FnxState options;
    FnxScoreState scoreState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FnxGadget)
};
} // namespace fnx
