#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "engine/product/IProduct.h"
#include "products/sdq/PresetManagerWidget.h"
#include "products/sdq/SdqDiagBuilderContainer.h"
#include "products/sdq/SdqExtrasWidget.h"
#include "products/sdq/SdqFluteTypeWidget.h"
#include "products/sdq/SdqPreferences.h"
#include "products/sdq/SdqState.h"
#include "products/sdq/TransposeWidget.h"

#include <functional>

namespace sdq
{
// The flute tool's window: the flute-type switch and "Transpose" in the head; the hole
// diagram, "Auto", "Presets" and "+" in the body; the preset, extras and transpose drawers on
// the right. It shares the tool's state and preferences trees, so what it edits is the tool's
// own state; its buttons reach the tool only through the callbacks the tool wires. The three
// drawers' widgets live as long as the window.
class SdqGadget : public Gadget2
{
public:
    SdqGadget (IProduct& product, SdqState state, SdqPreferences preferences);
    ~SdqGadget() override;

    std::function<void()> onInsertDiagram;
    std::function<void()> onAutoInsert;
    std::function<void()> onSelectDiagrams;
    std::function<void()> onTranspose;

    void paintOverlays (juce::Graphics& g) override;
    void paintBodyOverlays (juce::Graphics&) override {}
    void afterResized() override;

    void togglePresetsDrawer();
    void toggleExtrasDrawer();
    void toggleTransposeDrawer();

    IProduct& getProduct() const { return product; }
    SdqState getState() const { return state; }
    SdqPreferences getPreferences() const { return preferences; }

    SdqFluteTypeWidget& getFluteTypeWidget() { return fluteTypeWidget; }
    SdqDiagBuilderContainer& getDiagramContainer() { return diagramContainer; }
    PresetManagerWidget& getPresetManager() { return presetManager; }
    SdqExtrasWidget& getExtrasWidget() { return extrasWidget; }
    TransposeWidget& getTransposeWidget() { return transposeWidget; }
    GadgetButton& getAutoButton() { return autoButton; }
    GadgetButton& getHeadTransposeButton() { return headTransposeButton; }
    GadgetButton& getPresetsButton() { return presetsButton; }
    GadgetButton& getPlusButton() { return plusButton; }

    static constexpr int presetsDrawerWidth = 240;
    static constexpr int extrasDrawerWidth = 140;
    static constexpr int transposeDrawerWidth = 220;

private:
    IProduct& product;
    SdqState state;
    SdqPreferences preferences;
    GadgetButton autoButton;
    SdqFluteTypeWidget fluteTypeWidget { state };
    GadgetButton headTransposeButton;
    SdqDiagBuilderContainer diagramContainer { state };
    PresetManagerWidget presetManager { product, preferences };
    SdqExtrasWidget extrasWidget;
    TransposeWidget transposeWidget { state };
    GadgetButton presetsButton;
    GadgetButton plusButton;
    juce::Image frame;
    juce::Image background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SdqGadget)
};
} // namespace sdq
