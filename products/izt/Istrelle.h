#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/izt/IztGadget.h"
#include "products/izt/State.h"

#include <memory>

namespace izt
{
// Microtonal accidentals: groups of accidentals with offsets, drawn before the selected notes.
// The state is written when the window is closed with its close button and when the
// application quits.
class Istrelle : public Product
{
public:
    static constexpr const char* productCode = "IZT";

    Istrelle();
    ~Istrelle() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Istrelle"; }
    juce::String getDisplayName() const override { return "Istrelle"; }
    juce::String getPlgFileContents() override;
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Builds a new window on the state (replacing a shown one, unstored) and shows it.
    void createAndShowGadget();
    // Stores the state and takes the window away once its close click has returned.
    void closeGadget();
    // Sends the group being built and empties it once the script has placed it. An empty group,
    // a selection without notes or a failed request keep the group and say so.
    void applyAccidentalGroup();

    static constexpr const char* emptyGroupMessage = "Click the accidentals to build a group first.";
    static constexpr const char* noNotesMessage = "Select the notes to place the accidentals before first.";

    juce::ValueTree getState() const { return state; }
    IztGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Istrelle> registrar_;

private:
    static constexpr const char* stateFileName = "Istrelle.xml";
    juce::ValueTree state { State::type };
    std::unique_ptr<IztGadget> gadget;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace izt
