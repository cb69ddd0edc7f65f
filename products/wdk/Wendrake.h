#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/wdk/ActionApply.h"
#include "products/wdk/State.h"
#include "products/wdk/WdkGadget.h"

#include <memory>

namespace wdk
{
// Custom key signatures built from accidental slots. The state is written when the window
// is closed with its close button and when the application quits.
class Wendrake : public Product
{
public:
    static constexpr const char* productCode = "WDK";

    Wendrake();
    ~Wendrake() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Wendrake"; }
    juce::String getDisplayName() const override { return "Wendrake"; }
    juce::String getPlgFileContents() override;
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Builds a new window on the state (replacing a shown one) and shows it.
    void createAndShowGadget();
    // Stores the state and takes the window away once its close click has returned.
    void closeGadget();
    // Sends the signature to the score-side script; says so in the window when nothing was
    // selected or the request failed.
    void apply();

    static constexpr const char* noSelectionMessage = "Select a bar or passage before applying a key signature.";

    juce::ValueTree getState() const { return state; }
    WdkGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Wendrake> registrar_;

private:
    static constexpr const char* stateFileName = "Wendrake.xml";
    juce::ValueTree state { State::type };
    ActionApply applyAction;
    std::unique_ptr<WdkGadget> gadget;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace wdk
