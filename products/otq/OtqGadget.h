#pragma once

#include "engine/gadget/Gadget.h"
#include "products/otq/IOstrolin.h"
#include "products/otq/OtqGadgetBody.h"
#include "products/otq/OtqGadgetHead.h"
#include "products/otq/OtqState.h"

namespace otq
{
// The walking-bass tool's green window: the weight knobs in the head, the logo and the main
// button in the body. Dragging the body moves it; every move is written into the tool's state
// so that the next window opens where this one was.
class OtqGadget : public Gadget
{
public:
    OtqGadget (IOstrolin& tool, OtqState state);
    ~OtqGadget() override;

    juce::Colour getColour() override { return juce::Colour (0xff137745); }
    juce::Colour getGradientEndColour() override { return juce::Colour (0xff006837); }
    int getHeadHeight() override { return 70; }
    void resized() override;
    void moved() override;

    OtqGadgetHead& getHead() { return head; }
    OtqGadgetBody& getBody() { return body; }

private:
    OtqGadgetHead head;
    OtqGadgetBody body;
    OtqState state;
};
} // namespace otq
