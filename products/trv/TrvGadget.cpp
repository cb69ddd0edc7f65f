#include "products/trv/TrvGadget.h"

namespace trv
{
TrvGadget::TrvGadget (State stateToShare, ScoreState scoreStateToShare, IProductActionSender& actionSender)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)),
      scoreState (std::move (scoreStateToShare)), sender (actionSender)
{
    setBodyWidth (300);
    setBodyHeight (340);
    setHeadVisible (true);
    setGradient (juce::Colour (kMainColor), juce::Colour (kMainColorDark));
    setOverlayColor (juce::Colour (kOverlayColor));
}
} // namespace trv
