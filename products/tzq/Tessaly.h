#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/tzq/ActionApply.h"
#include "products/tzq/ActionPreview.h"
#include "products/tzq/ActionRequestChordInfo.h"
#include "products/tzq/IChordRemoteLoader.h"
#include "products/tzq/State.h"
#include "products/tzq/TzqGadget.h"

#include <memory>

namespace tzq
{
// Guitar chord voicings: the host parses the chord name the user types, the window computes the
// fingerings for the tuning, and the chosen one is previewed or written at the selection as a
// quarter-note chord. The state is written when the window is closed with its close button and
// when the tool is destroyed with its window open, as the application quits.
class Tessaly : public Product, public IChordRemoteLoader
{
public:
    static constexpr const char* productCode = "TZQ";

    // Reads "Tessaly.xml" and writes the tuning back in its normal form (standard tuning when
    // it is missing or malformed).
    Tessaly();
    ~Tessaly() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Tessaly"; }
    juce::String getDisplayName() const override { return "Tessaly"; }
    juce::String getPlgFileContents() override;

    // Both arguments are ignored: every trigger builds a new window.
    void onOpenInterface (bool firstTime, juce::String payload) override;

    void remoteLoadChord (juce::String chordName, std::function<void()> onLoaded) override;

    // Builds a new window on the state (replacing a shown one, which stores nothing) and shows it.
    void createAndShowGadget();
    // Stores "Tessaly.xml" and takes the window away; called from the window's own close
    // button, so the window is deleted once that call has returned. Nothing without a window.
    void closeGadget();

    // Sends the shown fingering's pitches, string 1 first.
    void apply();
    // Sends the shown fingering's pitches, string 6 first.
    void preview();

    // The replies, as they arrive. A reply that is not an object is ignored; one without
    // "success" true is shown in an alert over the window open at that moment.
    void handleApplyReply (const juce::var& reply);
    void handlePreviewReply (const juce::var& reply);
    void handleChordReply (const juce::var& reply, const std::function<void()>& onLoaded);

    juce::ValueTree getState() const { return state.getTree(); }
    TzqGadget* getGadget() const { return gadget.get(); }

    static ProductRegistrar<Tessaly> registrar_;

private:
    static constexpr const char* stateFileName = "Tessaly.xml";

    // The argument of "apply" and "preview": the pitches given, then the shown fingering.
    juce::var buildVoicingArgument (const std::vector<int>& pitches) const;
    void handleResultReply (const juce::var& reply, const juce::String& fallback);
    void sendVoicing (WebSocketAction& action, const std::vector<int>& pitches,
                      void (Tessaly::*handler) (const juce::var&));

    State state;
    std::unique_ptr<TzqGadget> gadget;
    ActionApply applyAction;
    ActionPreview previewAction;
    ActionRequestChordInfo requestChordInfoAction;
    // Ends with the tool, so that a reply arriving later finds no tool to call.
    std::shared_ptr<Tessaly*> alive = std::make_shared<Tessaly*> (this);
};
} // namespace tzq
