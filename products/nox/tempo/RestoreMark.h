#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/CurvePoint.h"

#include <optional>

class IProductActionSender;

namespace nox
{
class INoxara;
}

namespace nox::actions
{
// A press on a tempo mark's box: the mark plays again locally at once, and the score side
// makes its tempo text play again and answers with the mark's points.
class RestoreMark : public WebSocketAction
{
public:
    explicit RestoreMark (INoxara& noxara);

    juce::String getMethodName() const override { return "restoreMark"; }

    // Forgets the mark and opens the request.
    void begin();
    bool isOpen() const { return open; }
    // Unmutes the mark in the local curve and holds it.
    void restoreMark (CurvePoint mark);
    // Sends when open and holding a mark; closes the request in every case. The reply asks
    // for the play-line update itself.
    void commit (IProductActionSender& sender);
    juce::var buildWebSocketArg();

private:
    bool open = false;
    std::optional<CurvePoint> mark;
    INoxara& noxara;
};
} // namespace nox::actions
