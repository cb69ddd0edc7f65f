#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/qwl/ActionApply.h"
#include "products/qwl/ActionApplyPostProcess.h"
#include "products/qwl/ActionInsertDiagram.h"
#include "products/qwl/ActionRedo.h"
#include "products/qwl/ActionUndo.h"
#include "products/qwl/QwlGadget.h"
#include "products/qwl/QwlState.h"

#include <memory>

namespace music { class Key; }

namespace qwl
{
// Harp pedalling: the seven pedals, preset from the key at the selection when the host
// starts the tool; glissandi written with that pedalling, and pedal diagrams. The state is
// written when the window is closed with its close button and when the tool is destroyed as
// the application quits.
class Quorrel : public Product
{
public:
    static constexpr const char* productCode = "QWL";

    Quorrel();
    ~Quorrel() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Quorrel"; }
    juce::String getDisplayName() const override { return "Quorrel"; }
    juce::String getPlgFileContents() override;

    // The payload {"name": key text, "isMajor": bool} presets the pedals; an empty or
    // unreadable payload keeps them. A window is built every time.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Writes the pedals the key's signature alters. A key outside the fifteen of its mode
    // has no signature to read, so the stored pedalling stays.
    void setPedalingFromKey (const music::Key& key);

    // Builds a new window on the state (replacing a shown one without storing) and shows it.
    void createAndShowGadget();
    // Stores "state.xml" and takes the window away; called from the window's own close
    // button, so the window is deleted once that call has returned.
    void closeGadget();

    // Sends the pedalling and the options; a reply saying that nothing was written (no notes
    // selected) is shown in a message box, every other reply is followed by one
    // "applyPostProcess".
    void apply();
    // Sends the pedalling to be written as a diagram; a reply saying that nothing was written
    // is shown in a message box.
    void insertDiagram();
    void undo();
    void redo();

    // The argument "apply" sends for the state as it is now.
    juce::var buildApplyArgument() const;

    juce::ValueTree getState() const { return state; }
    QwlGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Quorrel> registrar_;

private:
    static constexpr const char* stateFileName = "state.xml";

    juce::ValueTree state { QwlState::type };
    std::unique_ptr<QwlGadget> gadget;
    ActionApply applyAction;
    ActionApplyPostProcess applyPostProcessAction;
    ActionInsertDiagram insertDiagramAction;
    ActionUndo undoAction;
    ActionRedo redoAction;
    // Ends with the tool, so that a reply arriving later finds no tool to call.
    std::shared_ptr<Quorrel*> alive = std::make_shared<Quorrel*> (this);
};
} // namespace qwl
