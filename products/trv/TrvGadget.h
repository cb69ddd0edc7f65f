#pragma once

#include "engine/Gadget2.h"
#include "engine/IProductActionSender.h"
#include "products/trv/ScoreState.h"
#include "products/trv/State.h"

#include <functional>

namespace trv
{
// The parts tool's window. It holds handles of the tool's two trees (not copies), so what it
// shows is what the tool works on; the close callback is Gadget2's onClose.
class TrvGadget : public Gadget2
{
public:
    TrvGadget (State state, ScoreState scoreState, IProductActionSender& sender);

    std::function<void()> onCreateParts;
    std::function<void()> onCancel;
    std::function<void()> onMakePdfs;
    std::function<void()> onMakePdfFullScore;

    State getToolState() const { return state; }
    ScoreState getScoreState() const { return scoreState; }
    IProductActionSender& getSender() { return sender; }

    static constexpr juce::uint32 kMainColor = 0xff111111;
    static constexpr juce::uint32 kMainColorDark = 0xff000000;
    static constexpr juce::uint32 kOverlayColor = 0xfffff0d6;

private:
    State state;
    ScoreState scoreState;
    IProductActionSender& sender;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrvGadget)
};
} // namespace trv
