#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "products/wdk/ApplyTargetWidget.h"
#include "products/wdk/Constants.h"
#include "products/wdk/SignatureBuilder.h"
#include "products/wdk/State.h"

#include <functional>

namespace wdk
{
// The key signature tool's window: the staff and its chips, then "Apply Sound", the staves to
// apply to and "Apply". It holds a handle of the tool's tree (not a copy), so what it edits is
// what the tool stores and sends. The close callback is Gadget2's onClose.
class WdkGadget : public Gadget2
{
public:
    static constexpr juce::uint32 kOptionsPanelColor = 0xffdbbb99;

    explicit WdkGadget (State state);
    ~WdkGadget() override;

    // Asked to draw the signature in the score.
    std::function<void()> onApply;

    State getToolState() const { return state; }

    SignatureBuilder& getSignatureBuilder() { return signatureBuilder; }
    ApplyTargetWidget& getApplyTargetWidget() { return applyTargetWidget; }
    GadgetButton& getApplySoundButton() { return applySoundButton; }
    GadgetButton& getApplyButton() { return applyButton; }

    void afterResized() override;
    void paintBodyOverlays (juce::Graphics& g) override;
    void paintOverlays (juce::Graphics& g) override;

private:
    // The body's client area in whole pixels, in this window's coordinates.
    juce::Rectangle<int> clientArea() const { return getBodyClientArea().toNearestInt(); }
    juce::Rectangle<int> optionsPanelBounds() const;

    State state;
    SignatureBuilder signatureBuilder;
    ApplyTargetWidget applyTargetWidget;
    GadgetButton applySoundButton;
    GadgetButton applyButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WdkGadget)
};
} // namespace wdk
