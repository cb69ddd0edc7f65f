#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/otq/Score.h"

namespace otq
{
// Sends the generated line to the score-side script, which empties every listed bar of the
// listed staff and adds the notes. No reply is read.
class OtqActionWrite : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "write"; }

    // {"score": {"staffList": [...]}} with the staff the line is generated into: the first of
    // the model's staff list. The other selected staves are left out, so the script keeps
    // their notes; a staff without a bar list is left out as well, and so is every bar that
    // received no note (a bar before the first chord keeps what it holds).
    void buildAndSetArgFromScore (Score score);
};
} // namespace otq
