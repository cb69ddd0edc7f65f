#pragma once

#include "engine/Gadget2.h"
#include "products/tzq/IChordRemoteLoader.h"
#include "products/tzq/State.h"

#include <functional>

namespace tzq
{
// The guitar voicing tool's window: a 400 x 490 body under the head strip. It shares the tool's
// state tree, and asks for chords through the loader: the tool itself, which outlives it. The
// close callback is Gadget2's onClose.
class TzqGadget : public Gadget2
{
public:
    static constexpr int bodyWidth = 400;
    static constexpr int bodyHeight = 490;

    TzqGadget (State state, IChordRemoteLoader& chordLoader);

    std::function<void()> onPreview;
    std::function<void()> onApply;

    State getState() const { return state; }
    IChordRemoteLoader& getChordLoader() const { return chordLoader; }

private:
    State state;
    IChordRemoteLoader& chordLoader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TzqGadget)
};
} // namespace tzq
