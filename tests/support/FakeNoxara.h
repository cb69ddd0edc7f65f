#pragma once

#include "products/nox/core/INoxara.h"
#include "products/nox/model/Score.h"
#include "products/nox/model/Transport.h"

namespace quill::test
{
// The main tool as its model's users see it, with a score and a transport of its own; it
// counts the play-line updates asked of it.
class FakeNoxara : public nox::INoxara
{
public:
    nox::Score& getScore() override { return score; }
    nox::Transport& getTransport() override { return transport; }
    void requestPlaybackLinePositionUpdate() override { ++playLineUpdateRequests; }

    nox::Score score { juce::ValueTree (nox::Score::SCORE) };
    nox::Transport transport;
    int playLineUpdateRequests = 0;
};
} // namespace quill::test
