#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/Note.h"

namespace nox::actions
{
// The request that writes a new phantom note into the score; its argument is {"dataStr": the
// note's record}. No reply is used.
class CommandNoteInsert final : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "commandNoteInsert"; }

    // staff,barId,pos,pitch,vel,dur of the note; missing numbers read 0.
    static juce::String buildPayloadFromNote (Note note);
};
} // namespace nox::actions
