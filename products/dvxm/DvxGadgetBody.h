#pragma once

#include "engine/gadget/GadgetBody.h"
#include "engine/gadget/GadgetButton.h"
#include "products/dvxm/DvxIntervalTypeWidget.h"
#include "products/dvxm/DvxKnob.h"
#include "products/dvxm/DvxState.h"
#include "products/dvxm/IDrumlish.h"

namespace dvxm
{
// The key modulation window's body: the dial, "Set Signature", "Transpose" and "Play", the
// "m" (minor keys) and "By Int." (interval mode) toggles and the column of interval qualities.
// The controls write into the tool's state or call the tool; the body never sends anything.
class DvxGadgetBody : public GadgetBody, public juce::ValueTree::Listener
{
public:
    DvxGadgetBody (IGadget& window, IDrumlish& tool, DvxState state);
    ~DvxGadgetBody() override;

    void resized() override;
    void paintOverlays (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    DvxKnob& getKnob() { return knob; }
    DvxIntervalTypeWidget& getIntervalTypeWidget() { return intervalTypeWidget; }
    GadgetButton& getTransposeButton() { return transposeButton; }
    GadgetButton& getSignatureButton() { return signatureButton; }
    GadgetButton& getPlayButton() { return playButton; }
    GadgetButton& getMinorButton() { return minorButton; }
    GadgetButton& getIntervalModeButton() { return intervalModeButton; }

private:
    void updateMinorButton();

    IDrumlish& tool;
    DvxState state;
    juce::ValueTree tree; // the handle listened on
    DvxKnob knob;
    GadgetButton transposeButton, signatureButton, playButton, minorButton, intervalModeButton;
    DvxIntervalTypeWidget intervalTypeWidget;
    juce::Image logo;
    juce::Colour captionColour { 0xff111111 };
};
} // namespace dvxm
