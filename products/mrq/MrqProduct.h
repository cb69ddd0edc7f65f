#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/mrq/MrqActionInsertDiagram.h"
#include "products/mrq/MrqGadget.h"

#include <memory>

namespace mrq
{
// Cello chord diagrams: a fingerboard editor, diagram SVG and a chord library. The state and
// the library are written when the window is closed with its close button and when the tool
// is destroyed with its window open, as the application quits.
class MrqProduct : public Product
{
public:
    static constexpr const char* productCode = "MRQ";

    MrqProduct();
    ~MrqProduct() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Marnet"; }
    juce::String getDisplayName() const override { return "Marnet"; }
    juce::String getPlgFileContents() override;
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Builds a new window on the state (replacing a shown one) and shows it.
    void createAndShowGadget();

    // Stores the state and the library and takes the window away. Called by the window's own
    // close button, so the window is deleted only once that call has returned.
    void closeGadget();

    // Sends the diagram in the state to the score-side script; a reply saying that nothing was
    // placed (nothing selected, the file could not be written) is shown in a message box.
    void insertDiagram();

    juce::ValueTree getState() const { return state; }
    juce::ValueTree getLibrary() const { return library; }
    MrqGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<MrqProduct> registrar_;

private:
    static constexpr const char* stateFileName = "state.xml";
    static constexpr const char* libraryFileName = "library.xml";

    juce::ValueTree state { MrqState::type };
    juce::ValueTree library { MrqLibraryState::type };
    MrqActionInsertDiagram insertDiagramAction;
    std::unique_ptr<MrqGadget> gadget;
    // Ends with the tool, so that a reply arriving later finds no tool to call.
    std::shared_ptr<MrqProduct*> alive = std::make_shared<MrqProduct*> (this);
};
} // namespace mrq
