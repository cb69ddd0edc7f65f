#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/HitPoint.h"

#include <optional>

class IProductActionSender;

namespace nox::actions
{
// What the three hit-point requests share: opened with `begin`, filled with the hit point they
// concern, sent once with `commit` as {"dataStr": text}. The host answers each with its whole
// hit-point list; the caller sets the reply handler.
class HitPointRequest : public WebSocketAction
{
public:
    // Opens the request and forgets what an earlier use remembered.
    virtual void begin();

    // Only while open: sends {"dataStr": buildDataString()} without pressure limit and closes the
    // request. A request that concerns a hit point the host has not numbered yet (a HITPOINT
    // without `id`, added here and still waiting for its reply) is closed without sending: its
    // id would read as 0 and change the host's first hit point. True when sent.
    bool commit (IProductActionSender& sender);

    virtual juce::String buildDataString() const = 0;

    bool isOpen() const { return open; }
    const std::optional<HitPoint>& getHitPoint() const { return hitPoint; }

protected:
    HitPointRequest() = default;
    ~HitPointRequest() = default;

    // Whether a hit point without `id` may be sent; only a new one may.
    virtual bool sendsPendingHitPoint() const { return false; }

    bool open = false;
    std::optional<HitPoint> hitPoint;
};
} // namespace nox::actions
