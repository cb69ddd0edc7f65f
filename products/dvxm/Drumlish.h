#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/dvxm/DvxActionApply.h"
#include "products/dvxm/DvxGadget.h"
#include "products/dvxm/DvxState.h"
#include "products/dvxm/IDrumlish.h"

#include <memory>

namespace dvxm
{
// Key modulation: transposes the passage remembered by the score-side script to another key
// or by an interval, inserts key signatures and plays the passage. The state is written only
// when the tool is destroyed, at shut-down.
class Drumlish : public IDrumlish, public Product
{
public:
    static constexpr const char* productCode = "DVX";

    Drumlish();
    ~Drumlish() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Drumlish"; }
    juce::String getDisplayName() const override { return "Drumlish"; }
    juce::String getPlgFileContents() override;

    // The payload {"srcKeyName": ..., "srcKeyIsMajor": 1 or 0,} sets the source key and
    // points the dial at it, then shows the window unless it is shown. An empty payload (no
    // passage was selected) shows the window as it was and says what to select.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // A window already shown is left where it is.
    void showGadget();
    // Takes the window away (deferred: its close button is still on the stack); the state
    // file is not written.
    void closeGadget();

    void apply (bool fromDial) override;
    void insertSignature() override;
    void play() override;
    comm::Comm* getComm() const override { return Product::getComm(); }

    // An object reply carries the source key after the request; anything else changes nothing,
    // and false (no passage selected) says so in the window.
    void applyHandleReply (const juce::var& reply);

    static constexpr const char* noPassageMessage = "Select a passage in the score first.";

    juce::ValueTree getState() const { return state; }
    DvxGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Drumlish> registrar_;

private:
    void sendApply (DvxActionApply::SubAction subAction);
    void setSourceKey (const juce::var& object);

    static constexpr const char* stateFileName = "state.xml";
    juce::ValueTree state { DvxState::type };
    std::unique_ptr<DvxGadget> gadget;
    DvxActionApply applyAction;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace dvxm
