#pragma once

#include "engine/IProductActionSender.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/SelectionSvc.h"
#include "products/nox/model/Transport.h"

#include <vector>

namespace quill::test
{
// The main tool as its editors and codecs see it: a model of its own, and a record of what
// was asked of it instead of requests to the host.
class FakeNoxara : public nox::INoxara, private IProductActionSender
{
public:
    void onAppMsg (const legacy::AppMsg& message) override { appMessages.push_back (message.kind); }
    comm::Comm* getComm() override { return nullptr; }
    void continueStartup() override {}
    nox::SelectionSvc& getSelectionSvc() override { return selection; }
    nox::Transport& getTransport() override { return transport; }
    void closeAllWindows() override { ++closeAllWindowsCalls; }
    nox::NoxState getNoxState() override { return state; }
    void toFront() override { ++toFrontCalls; }
    IProductActionSender& getProductActionSender() override { return *this; }
    bool isTempoCurveLoadPending() override { return tempoCurveLoadPending; }
    void requestTempoCurveAfterTrayOpened() override { ++tempoCurveRequests; }
    void sendUndo() override { ++undoCalls; }
    void sendRedo() override { ++redoCalls; }
    bool isVst() override { return vst; }

    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    nox::SelectionSvc selection { score };
    nox::Transport transport;
    nox::NoxState state { juce::ValueTree (nox::NoxState::NOX_STATE) };
    bool tempoCurveLoadPending = false, vst = false;

    std::vector<int> appMessages;
    int closeAllWindowsCalls = 0, toFrontCalls = 0, tempoCurveRequests = 0, undoCalls = 0, redoCalls = 0;
    int sentActions = 0;

private:
    void sendAction (WebSocketAction&, bool) override { ++sentActions; }
    void sendActionWithPressureLimit (WebSocketAction&) override { ++sentActions; }
    void sendActionConnectionRequest (std::function<void (juce::var)>) override {}
    void purgePlaybackPendingResponses() override {}
};
} // namespace quill::test
