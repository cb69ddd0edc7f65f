#pragma once

#include "engine/Gadget2.h"
#include "products/mrq/MrqLibraryState.h"
#include "products/mrq/MrqState.h"

#include <functional>

namespace mrq
{
// The cello chord tool's window. It shares the tool's state and library trees, so what it
// edits is the tool's own state.
class MrqGadget : public Gadget2
{
public:
    MrqGadget (MrqState state, MrqLibraryState library);

    // Asked to place the diagram in the score.
    std::function<void()> onInsertDiagram;

    MrqState getState() const { return state; }
    MrqLibraryState getLibrary() const { return library; }

private:
    MrqState state;
    MrqLibraryState library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MrqGadget)
};
} // namespace mrq
