#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/fnx/FnxActionAddStemFromSelection.h"
#include "products/fnx/FnxActionExportStems.h"
#include "products/fnx/FnxActionRemoveStem.h"
#include "products/fnx/FnxGadget.h"
#include "products/fnx/FnxScoreState.h"
#include "products/fnx/FnxState.h"

#include <memory>

namespace fnx
{
// Stem export: groups staves of the open score into named stems, keeps the list inside the
// score, and exports each selected stem as an audio file rendered by the host, converted to
// the chosen format when the host wrote another.
class Fennimax : public Product
{
public:
    static constexpr const char* productCode = "FNX";

    Fennimax();
    ~Fennimax() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Fennimax"; }
    juce::String getDisplayName() const override { return "Fennimax"; }
    juce::String getPlgFileContents() override;

    // The payload "<score folder>|<stored score state>" replaces the score state; then the
    // window is built anew.
    void onOpenInterface (bool firstTime, juce::String payload) override;
    void processInitialPayload (const juce::String& payload);

    void createAndShowGadget();
    // Stores the options file and the score state, then takes the window away (deferred: its
    // close button is still on the stack).
    void closeGadget();

    void addStemFromSelection();
    void removeStem (int stemId);
    // Keeps the score state inside the score, through the engine script.
    void storeScoreState();

    // Exports the selected stems one at a time, each request sent from the reply of the last.
    void exportStems();

    enum class Conversion
    {
        untouched, // nothing to convert: no target format, or the file has it already
        converted,
        failed     // the source stays where it was
    };
    // Rewrites a WAV or AIFF file in the format ("Wav" or "Aiff") with the same rate, channels
    // and depth, and deletes the source once the new file is complete.
    static Conversion convertToFileFormat (const juce::File& file, const juce::String& audioFormat);

    juce::ValueTree getState() const { return state; }
    juce::ValueTree getScoreState() const { return scoreState; }
    FnxGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Fennimax> registrar_;

private:
    void exportNextStem();
    void exportStemsHandleReply (const juce::var& reply);
    // The stem's file when the reply names one it may touch: inside the export folder, named
    // after the stem, with the format's extension. Otherwise none.
    juce::File findExportedFile (const juce::String& path, const FnxScoreState::Stem& stem) const;
    // Converts the host's file to the format asked for and, when it is the host's render, moves
    // it to the stem's own name. The file made, or none when that failed.
    static juce::File finishFile (const juce::File& file, const juce::String& audioFormat);
    // Stems stored as still exporting: made when their file exists, else failed.
    void settleUnfinishedStems();

    static constexpr const char* stateFileName = "Fennimax.xml";
    juce::ValueTree state { FnxState::type };
    juce::ValueTree scoreState { FnxScoreState::type };
    std::unique_ptr<FnxGadget> gadget;

    FnxActionAddStemFromSelection addStemAction;
    FnxActionRemoveStem removeStemAction;
    FnxActionExportStems exportAction;
    juce::Array<int> exportIds;
    int exportPosition = 0;

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace fnx
