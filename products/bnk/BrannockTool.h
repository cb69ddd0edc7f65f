#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/bnk/BnkGadget.h"
#include "products/bnk/State.h"

#include <memory>

namespace bnk
{
// Drum stickings written above the notes of the selected bars, with the rudiments they
// form recognised by the score-side script and, as an option, named. The state is written
// when the window is closed with its close button and when the application quits.
class BrannockTool : public Product
{
public:
    static constexpr const char* productCode = "BNK";

    BrannockTool();
    ~BrannockTool() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "BrannockTool"; }
    juce::String getDisplayName() const override { return "Brannock Tool"; }
    juce::String getPlgFileContents() override;

    // Both arguments are ignored: every trigger builds a new window.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Builds a new window on the state (replacing a shown one, which stores nothing) and shows it.
    void createAndShowGadget();
    // Stores "BrannockTool.xml" and takes the window away; called from the window's own close
    // button, so the window is deleted once that call has returned. Nothing without a window.
    void closeGadget();
    // Sends "apply" with the option; says so in the window when the selection held no note
    // rest or the request failed.
    void apply();

    static constexpr const char* noSelectionMessage = "Select the bars to write stickings for first.";

    juce::ValueTree getState() const { return state.getTree(); }
    BnkGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<BrannockTool> registrar_;

private:
    static constexpr const char* stateFileName = "BrannockTool.xml";
    State state;
    std::unique_ptr<BnkGadget> gadget;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace bnk
