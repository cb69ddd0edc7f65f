#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/bwy/BwyActionsApplyLayoutScript.h"
#include "products/bwy/BwyActionsInit.h"
#include "products/bwy/BwyGadget.h"
#include "products/bwy/BwyState.h"
#include "products/bwy/IBwyActionSender.h"

#include <memory>

namespace bwy
{
// Page format: shows the score's pages as a layout script (each page's last bar and number of
// systems) and applies the edited script as page and system breaks. Every opening asks the
// score for its pages and shows the window once the answer is in. The state stays in memory:
// the tool writes no file.
class Bellwyn : public Product, public IBwyActionSender
{
public:
    static constexpr const char* productCode = "BWY";

    Bellwyn();
    ~Bellwyn() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Bellwyn"; }
    juce::String getDisplayName() const override { return "Bellwyn"; }
    juce::String getPlgFileContents() override;

    // The payload (the page count) is not read: the pages are asked for.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Asks for the pages; the answer loads them, writes their layout script and shows the
    // window. Without an answer no window opens.
    void init();

    // An object with a page count other than 0 replaces the pages; anything else keeps them.
    void loadStateFromVar (const juce::var& reply);

    // A new window over the state (one shown before is replaced).
    void createAndShowGadget();
    // Takes the window away once the click that closed it has returned; writes nothing.
    void closeGadget();

    // Sends the script's pages. A script with an entry that cannot be read sends nothing:
    // the reason is shown over the window.
    void applyLayoutScript (juce::String script) override;

    // Each page's last bar, "a" and its number of systems, joined by " - ".
    static juce::String buildLayoutScriptFromState (BwyState state);

    juce::ValueTree getState() const { return state; }
    BwyGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Bellwyn> registrar_;

private:
    juce::ValueTree state { BwyState::type };
    std::unique_ptr<BwyGadget> gadget;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace bwy
