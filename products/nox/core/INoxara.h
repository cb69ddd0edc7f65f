#pragma once

namespace nox
{
class Score;
class Transport;

// The main tool as the parts built on its model see it: the key editor, its lanes, the tempo
// editor and the score codecs ask it for the model and for host requests instead of holding
// the product itself.
class INoxara
{
public:
    virtual ~INoxara() = default;

    // The score the main tool edits.
    virtual Score& getScore() = 0;
    // The main tool's transport (play status, play line and the play-line delay).
    virtual Transport& getTransport() = 0;
    // Asks the host once for the play line's position; nothing when there is no transport manager.
    virtual void requestPlaybackLinePositionUpdate() = 0;
};
} // namespace nox
