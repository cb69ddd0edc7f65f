#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "products/izt/AccidentalToolbar.h"
#include "products/izt/Constants.h"
#include "products/izt/PreviewWidget.h"
#include "products/izt/State.h"

#include <functional>

namespace izt
{
// The accidental tool's window: the preview of the group being built, the eight accidental
// buttons and "Apply" in one row below it, the title and the logo. It holds a handle of the
// tool's tree (not a copy). The close callback is Gadget2's onClose.
class IztGadget : public Gadget2
{
public:
    static constexpr int previewTop = 60;
    static constexpr int previewWidth = 160;
    static constexpr int previewHeight = 80;
    static constexpr int toolbarTop = 160;
    static constexpr int buttonWidth = 70;
    static constexpr int buttonHeight = 40;
    static constexpr int toolbarButtonGap = 12;
    static constexpr int toolbarWidth = 88;
    static constexpr int toolbarHeight = 184;

    explicit IztGadget (State state);

    // Asked to place the group before the selected notes; "Apply" does nothing while it is empty.
    std::function<void()> onApply;

    State getToolState() const { return state; }
    PreviewWidget& getPreview() { return preview; }
    AccidentalToolbar& getToolbar() { return toolbar; }
    GadgetButton& getApplyButton() { return applyButton; }

    void afterResized() override;
    void paintOverlays (juce::Graphics& g) override;

private:
    State state;
    PreviewWidget preview;
    AccidentalToolbar toolbar;
    GadgetButton applyButton;
    juce::Image logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IztGadget)
};
} // namespace izt
