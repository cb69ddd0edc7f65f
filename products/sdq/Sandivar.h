#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/sdq/SdqActionAutoInsert.h"
#include "products/sdq/SdqActionAutoInsertApply.h"
#include "products/sdq/SdqActionSelectDiagrams.h"
#include "products/sdq/SdqActionTranspose.h"
#include "products/sdq/SdqFingeringMapper.h"
#include "products/sdq/SdqGadget.h"

#include <memory>

namespace sdq
{
// Flute fingering diagrams for five- and six-hole flutes, by hand or for every selected note
// from a preset, and passages turned between concert pitch and Nakai tablature. The state and
// the preferences are written when the window is closed with its close button and when the
// tool is destroyed with its window open, as the application quits.
class Sandivar : public Product
{
public:
    static constexpr const char* productCode = "SDQ";

    Sandivar();
    ~Sandivar() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Sandivar"; }
    juce::String getDisplayName() const override { return "Sandivar"; }
    juce::String getPlgFileContents() override;
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Builds a new window on the trees (replacing a shown one, which stores nothing) and shows it.
    void createAndShowGadget();

    // Stores the state and the preferences, then takes the window away. Called by the window's
    // own close button, so the window is deleted only once that call has returned. Nothing
    // happens without a window.
    void closeGadget();

    // Sends the hole pattern and flute type of the state; a reply saying that nothing was
    // placed is shown in a message box.
    void insertDiagram();

    // Asks for the selected notes; their fingerings go back with "autoInsertApply".
    void autoInsert();

    // Sends the notes with their fingerings for the type. Notes that are not an array (a
    // failed or odd reply) send nothing; no notes, or none the preset knows, send nothing and
    // say so; notes the preset does not know are named in a message box after the send.
    void autoInsertApply (juce::var notes, SdqFluteType type);

    // Reloads the selected preset, then sets `fingering` on every note record (an object)
    // whose `nameOct` the preset holds for the state's flute type, else whose sounding `pitch`
    // (when the record has one) an entry of the preset sounds. Changes the array in place and
    // returns it; anything other than an array comes back unchanged.
    juce::var translateNotesToFingerings (juce::var notes);

    // Sends the transposition settings of the state; a reply saying that nothing was
    // transposed is shown in a message box.
    void transpose();

    static constexpr const char* selectNotesText = "Select the notes that get fingering diagrams first.";

    juce::ValueTree getState() const { return state; }
    juce::ValueTree getPreferences() const { return preferences; }
    SdqGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Sandivar> registrar_;

private:
    static constexpr const char* stateFileName = "Sandivar.xml";
    static constexpr const char* preferencesFileName = "preferences.xml";

    // Shows a failure reply of the script in a message box, while the tool lives.
    std::function<void (juce::var)> alertOnFailure();

    juce::ValueTree state { SdqState::type };
    juce::ValueTree preferences { SdqPreferences::type };
    std::unique_ptr<SdqFingeringMapper> mapper;
    SdqActionAutoInsert autoInsertAction;
    SdqActionAutoInsertApply autoInsertApplyAction;
    SdqActionSelectDiagrams selectDiagramsAction;
    SdqActionTranspose transposeAction;
    std::unique_ptr<SdqGadget> gadget;
    // Ends with the tool, so that a reply arriving later finds no tool to call.
    std::shared_ptr<Sandivar*> alive = std::make_shared<Sandivar*> (this);
};
} // namespace sdq
