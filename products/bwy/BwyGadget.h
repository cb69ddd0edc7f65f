#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "products/bwy/BwyLayoutScriptEditor.h"
#include "products/bwy/BwyState.h"
#include "products/bwy/IBwyActionSender.h"

namespace bwy
{
// The page format window: a 440 x 200 body without a head, the caption "BELLWYN 2", the
// layout script editor and an "Apply" button below it. Return in the editor and the button
// both send the editor's text through the tool. The close callback is Gadget2's onClose.
class BwyGadget : public Gadget2
{
public:
    static constexpr int bodyWidth = 440;
    static constexpr int bodyHeight = 200;

    BwyGadget (BwyState state, IBwyActionSender& sender);

    void paintOverlays (juce::Graphics& g) override;
    void afterResized() override;

    BwyLayoutScriptEditor& getEditor() { return editor; }
    GadgetButton& getApplyButton() { return applyButton; }

private:
    void apply();

    BwyState state;
    IBwyActionSender& sender;
    BwyLayoutScriptEditor editor { state };
    GadgetButton applyButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BwyGadget)
};
} // namespace bwy
