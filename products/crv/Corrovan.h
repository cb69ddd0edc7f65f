#pragma once

#include "engine/product/ProductRegistrar.h"
#include "products/crv/ActionFetchFullScoreMidi.h"
#include "products/crv/ActionFetchMidi.h"
#include "products/crv/ActionPasteMidi.h"
#include "products/crv/ICrvWindow.h"
#include "products/crv/State.h"

#include <functional>
#include <memory>

namespace crv
{
// MIDI clips: fetches a passage of the score as a clip that becomes a MIDI file, and pastes
// dropped MIDI files into the score at the selection. The state is written when the window is
// closed with its close button and when the tool is destroyed with its window open, as the
// application quits.
class Corrovan : public Product
{
public:
    static constexpr const char* productCode = "CRV";

    Corrovan();
    ~Corrovan() override;

    juce::String getCode() const override { return productCode; }
    juce::String getInternalName() const override { return "Corrovan"; }
    juce::String getDisplayName() const override { return "Corrovan"; }
    juce::String getPlgFileContents() override;
    void onOpenInterface (bool firstTime, juce::String payload) override;

    // Builds a new window on the state (replacing a shown one), wires it and shows it.
    void createAndShowGadget();
    // Stores the state and takes the window away once its close click has returned.
    void closeGadget();

    void resetToExportMode();
    void fetchMidi();
    void fetchFullScoreMidi();
    void fetchMidiHandleReply (const juce::var& reply);
    void pasteMidi();
    void handleMidiFilesDropped (const juce::Array<juce::File>& files);
    void reloadWatchedImportFile();
    void applyImportPayload (const juce::var& payload);

    juce::ValueTree getState() const { return state.getTree(); }
    ICrvWindow* getWindow() const { return window.get(); }

    // Makes the windows the tool builds from now on (the tool window when empty).
    using WindowFactory = std::function<std::unique_ptr<ICrvWindow> (State)>;
    void setWindowFactoryForTesting (WindowFactory factory) { windowFactory = std::move (factory); }

    static ProductRegistrar<Corrovan> registrar_;

private:
    static constexpr const char* stateFileName = "Corrovan.xml";

    void sendFetch (WebSocketAction& action);
    void alert (const juce::String& message);

    State state;
    ActionFetchMidi fetchMidiAction;
    ActionFetchFullScoreMidi fetchFullScoreMidiAction;
    ActionPasteMidi pasteMidiAction;
    WindowFactory windowFactory;
    std::unique_ptr<ICrvWindow> window;
    // Reply callbacks hold it weakly: a reply that arrives after the tool is gone does nothing.
    std::shared_ptr<Corrovan*> alive = std::make_shared<Corrovan*> (this);
};
} // namespace crv
