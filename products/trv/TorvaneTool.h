#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/trv/ActionCreateParts.h"
#include "products/trv/ActionCreatePdfFullScore.h"
#include "products/trv/ActionFetchPartList.h"
#include "products/trv/ScoreState.h"
#include "products/trv/State.h"
#include "products/trv/TrvGadget.h"

#include <memory>

namespace trv
{
// Parts and PDFs: makes one part score per instrument of the open full score from a part
// template, or PDFs of those part scores, one part at a time with cancel; and saves the full
// score as a PDF. The host does the work through the tool's script.
class TorvaneTool : public Product
{
public:
    static constexpr const char* productCode = "TRV";

    TorvaneTool();
    ~TorvaneTool() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "TorvaneTool"; }
    juce::String getDisplayName() const override { return "Torvane Automatic Parts Creator"; }
    juce::String getPlgFileContents() override;

    // Asks the host for the part list, then shows the window anew.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    void fetchPartList();
    // A "fetchPartList" reply: the score's file and a fresh list, every part selected and
    // "Pending"; anything but an object changes nothing. A run in progress ends here.
    void loadScoreStateFromData (const juce::var& reply);

    void createAndShowGadget();
    // Stores the state file, then takes the window away (deferred: its close button is still
    // on the stack). Nothing without a window.
    void closeGadget();

    void createParts();
    void makePdfs();
    void makePdfFullScore();

    // The export run: one part at a time, the next request sent from the reply to the last.
    // A start while a run is in progress is ignored.
    void partsProcedureStart();
    void partsProcedureRun();
    void partsProcedureFinish();
    void partsProcedureCancel();

    juce::ValueTree getState() const { return state; }
    juce::ValueTree getScoreState() const { return scoreState; }
    TrvGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<TorvaneTool> registrar_;

private:
    void startRun (ExportMode::Value mode);
    // A step's answer: made, the run goes on; not made, it ends as failed, with the failure
    // given or found. After a cancel it only marks the part the host finished.
    void partStepAnswered (bool made, const juce::String& failure);
    bool partTemplateExists() const;

    static constexpr const char* stateFileName = "TorvaneTool.xml";
    juce::ValueTree state { State::type };
    juce::ValueTree scoreState { ScoreState::type };
    std::unique_ptr<TrvGadget> gadget;

    ActionFetchPartList fetchAction;
    ActionCreateParts createPartsAction;
    ActionCreatePdfFullScore pdfFullScoreAction;
    bool cancelled = false;
    // The part index of the request out.
    juce::int64 inFlightIndex = 0;
    // Tells the replies of one run from those of an earlier one: every start and every new
    // part list begins a new number, and a reply of another number is dropped.
    juce::uint64 runNumber = 0;

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace trv
