#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "products/bnk/BnkDrawer.h"
#include "products/bnk/State.h"

#include <functional>
#include <memory>

namespace bnk
{
// The drum sticking window: a 300 x 300 body under the head strip with the button
// "Apply stickings", a black frame open at the top around the signature picture, the logo in
// its bottom-left corner, and the options drawer at the right. The close callback is
// Gadget2's onClose.
class BnkGadget : public Gadget2
{
public:
    static constexpr int bodySize = 300;
    static constexpr int drawerWidth = 240;
    // The gap the frame leaves at the top for the signature.
    static constexpr int frameGap = 224;

    explicit BnkGadget (State state);
    ~BnkGadget() override;

    std::function<void()> onApply;

    State getState() const { return state; }
    BnkDrawer& getDrawer() { return *drawer; }
    GadgetButton& getApplyButton() { return applyButton; }
    GadgetButton& getOptionsButton() { return optionsButton; }

    void paintOverlays (juce::Graphics& g) override;
    void afterResized() override;

private:
    State state;
    GadgetButton applyButton;
    GadgetButton optionsButton;
    std::unique_ptr<BnkDrawer> drawer;
    juce::Image logo;
    juce::Image signature;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BnkGadget)
};
} // namespace bnk
