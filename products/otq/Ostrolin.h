#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/otq/IOstrolin.h"
#include "products/otq/OtqActionFetch.h"
#include "products/otq/OtqActionWrite.h"
#include "products/otq/OtqGadget.h"
#include "products/otq/OtqLine.h"
#include "products/otq/OtqState.h"
#include "products/otq/Score.h"

#include <memory>

namespace otq
{
// Walking-bass generator: one press of the window's main button fetches the selected passage
// with its chord symbols, generates a quarter-note bass line into the first selected staff
// and writes it. The window position and the three jump weights live in the state tree,
// which goes to "state.xml" when the tool is destroyed.
class Ostrolin : public IOstrolin, public Product, public juce::ValueTree::Listener
{
public:
    static constexpr const char* productCode = "OTQ";

    Ostrolin();
    ~Ostrolin() override;

    void fetchAndWrite() override;
    // Takes the window away. Its own close button calls this, so the window is deleted once
    // that click has returned.
    void closeGadget() override;

    juce::String getCode() const override { return productCode; }
    juce::String getDisplayName() const override { return "Ostrolin"; }
    juce::String getInternalName() const override { return "Ostrolin"; }
    juce::String getPlgFileContents() override;
    void onOpenInterface (bool firstTime, juce::String payload) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    // Shows the window unless one is shown: at the stored (x, y), else centred.
    void showGadget();
    // Loads nothing itself: generates into the model's first staff and sends "write", or says
    // that no staff was selected or that the first staff has no chord symbols there.
    void write (juce::var reply);

    juce::ValueTree getState() const { return state.tree; }
    OtqLine& getLine() { return *line; }
    OtqGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Ostrolin> registrar_;

    static constexpr const char* noChordSymbolsText
        = "The top selected staff has no chord symbols in the selected bars. Select bars with chord symbols first.";

private:
    static constexpr const char* stateFileName = "state.xml";

    std::unique_ptr<OtqGadget> gadget;
    Score score;
    OtqState state;
    int lowestPitch, highestPitch;
    std::unique_ptr<OtqLine> line;
    OtqActionFetch fetch;
    OtqActionWrite writeAction;
};
} // namespace otq
