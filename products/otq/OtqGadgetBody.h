#pragma once

#include "engine/gadget/GadgetBody.h"
#include "engine/gadget/GadgetMainButton.h"
#include "products/otq/IOstrolin.h"

namespace otq
{
// The walking-bass window's body: the tool's logo and the main button that runs the tool.
class OtqGadgetBody : public GadgetBody
{
public:
    OtqGadgetBody (IGadget& window, IOstrolin& tool);

    void paintOverlays (juce::Graphics& g) override;
    void resized() override;

    GadgetMainButton& getMainButton() { return mainButton; }

private:
    juce::Image logo;
    GadgetMainButton mainButton;
    IOstrolin& tool;
};
} // namespace otq
