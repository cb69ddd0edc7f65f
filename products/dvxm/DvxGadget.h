#pragma once

#include "engine/gadget/Gadget.h"
#include "products/dvxm/DvxGadgetBody.h"
#include "products/dvxm/DvxState.h"
#include "products/dvxm/IDrumlish.h"

namespace dvxm
{
// The key modulation tool's orange window. It shares the tool's state tree: what its
// controls write is what the next request sends, and every move is written as x and y so
// that the next window opens where this one was. The dial and buttons live in its body.
class DvxGadget : public Gadget
{
public:
    DvxGadget (IDrumlish& tool, DvxState state);
    ~DvxGadget() override;

    juce::Colour getColour() override { return juce::Colour (0xfff7931e); }
    juce::Colour getGradientEndColour() override { return juce::Colour (0xfff15a24); }
    int getBodyWidth() override { return 240; }
    int getBodyHeight() override { return 296; }
    void moved() override;

    IDrumlish& getTool() { return tool; }
    DvxState getState() const { return state; }
    DvxGadgetBody& getBody() { return body; }

private:
    IDrumlish& tool;
    DvxState state;
    DvxGadgetBody body { *this, tool, state };
};
} // namespace dvxm
