#pragma once

#include "engine/legacy/AppMsgListener.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/core/actions/Transport.h"
#include "products/nox/model/Poser.h"

class IProductActionSender;
namespace comm { class Comm; }

namespace nox
{
class Score;
class SelectionSvc;
class Transport;
class TransportMgr;
namespace au { class AuMod; }
namespace preferences { class NoxPreferences; }

// The main tool as the parts built on its model see it: the key editor, its lanes, the tempo
// editor and the score codecs ask it for the model and for host requests instead of holding
// the product itself. It listens to the application messages of the tool's windows (kind 0
// closes the key editor, 1 opens the configuration window, 2 closes it).
class INoxara : public legacy::AppMsgListener
{
public:
    virtual comm::Comm* getComm() = 0;
    virtual void continueStartup() = 0;
    // The score the main tool edits.
    virtual Score& getScore() = 0;
    virtual SelectionSvc& getSelectionSvc() = 0;
    // The main tool's transport (play status, play line and the play-line delay).
    virtual Transport& getTransport() = 0;
    virtual TransportMgr* getTransportMgr() = 0;
    // The main tool's preferences tree, and writing it to its file.
    virtual preferences::NoxPreferences& getPreferences() = 0;
    virtual void savePreferences() = 0;
    // The automation lanes' configuration.
    virtual au::AuMod& getAuMod() = 0;
    virtual void closeAllWindows() = 0;

    virtual ~INoxara() = default;

    // A handle sharing the tool's state tree.
    virtual NoxState getNoxState() = 0;
    virtual void sendWsTransport (actions::Transport::Cmd command) = 0;
    virtual void sendWsPlayFrom (Poser position) = 0;
    // Asks the host once for the play line's position; nothing when there is no transport manager.
    virtual void requestPlaybackLinePositionUpdate() = 0;
    // Brings the key editor window to the front, with keyboard focus, when it is open.
    virtual void toFront() = 0;
    virtual IProductActionSender& getProductActionSender() = 0;
    virtual bool isTempoCurveLoadPending() = 0;
    virtual void requestTempoCurveAfterTrayOpened() = 0;
    virtual void sendUndo() = 0;
    virtual void sendRedo() = 0;
    // True only inside the plug-in shell.
    virtual bool isVst() = 0;
};
} // namespace nox
