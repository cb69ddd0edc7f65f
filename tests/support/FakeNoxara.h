/*
 * Implements the main tool's interface for tests, with real models held by value and no
 * application behind them. Getters hand out references to those members, so a test and the code
 * under test work on the same score, selection and state. Calls that would act on windows or the
 * host are counted or listed instead, while requests made through the action sender land in
 * sender, where a test can answer them.
 */
#pragma once

#include "products/nox/core/INoxara.h"
#include "products/nox/core/NoxPreferences.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/model/Transport.h"
#include "support/CapturingActionSender.h"

#include <vector>

namespace quill::test
{
// The main tool as its editors and codecs see it: a model of its own, a sender that keeps the
// requests, and a record of what was asked of it.
class FakeNoxara : public nox::INoxara
{
public:
    // Keeps the kind alone; the rest of the message is dropped.
    void onAppMsg (const legacy::AppMsg& message) override { appMessages.push_back (message.kind); }
    // There is no host link here, so code that needs one cannot be driven through this fake.
    comm::Comm* getComm() override { return nullptr; }
    void continueStartup() override {}
    nox::Score& getScore() override { return score; }
    nox::SelectionSvc& getSelectionSvc() override { return selection; }
    nox::Transport& getTransport() override { return transport; }
    nox::TransportMgr* getTransportMgr() override { return nullptr; }
    nox::preferences::NoxPreferences& getPreferences() override { return preferences; }
    // Only counted: nothing is written.
    void savePreferences() override { ++preferencesSaves; }
    nox::au::AuMod& getAuMod() override { return auMod; }
    void closeAllWindows() override { ++closeAllWindowsCalls; }
    nox::NoxState getNoxState() override { return state; }
    // Goes to its own list and not through sender, so these commands do not show in
    // sender.transportActions().
    void sendWsTransport (nox::actions::Transport::Cmd command) override { transportCommands.push_back (command); }
    // Leaves no trace: a test cannot tell from this object that it was called.
    void sendWsPlayFrom (nox::Poser) override {}
    void requestPlaybackLinePositionUpdate() override { ++playLineUpdateRequests; }
    void toFront() override { ++toFrontCalls; }
    IProductActionSender& getProductActionSender() override { return sender; }
    // Answers with the flag as the test set it; a tempo curve request is counted but does not
    // change it.
    bool isTempoCurveLoadPending() override { return tempoCurveLoadPending; }
    void requestTempoCurveAfterTrayOpened() override { ++tempoCurveRequests; }
    void sendUndo() override { ++undoCalls; }
    void sendRedo() override { ++redoCalls; }
    bool isVst() override { return vst; }

    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    // Built from score, so score has to stay declared above it.
    nox::SelectionSvc selection { score };
    nox::Transport transport;
    nox::NoxState state { juce::ValueTree (nox::NoxState::NOX_STATE) };
    CapturingActionSender sender;
    nox::preferences::NoxPreferences preferences {
        juce::ValueTree (nox::preferences::NoxPreferences::NOX_PREFERENCES)
    };
    // Receives the whole fake while it is still being constructed: the members above are ready by
    // then, the flags, lists and counters below are not. Keep what it may ask for in its
    // constructor above this line.
    nox::au::AuMod auMod { *this };
    bool tempoCurveLoadPending = false, vst = false;

    std::vector<int> appMessages;
    std::vector<nox::actions::Transport::Cmd> transportCommands;
    int playLineUpdateRequests = 0, closeAllWindowsCalls = 0, toFrontCalls = 0, tempoCurveRequests = 0;
    int undoCalls = 0, redoCalls = 0, preferencesSaves = 0;
};
} // namespace quill::test
