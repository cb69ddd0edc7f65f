#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"
#include "products/nox/model/Note.h"

#include <string>

namespace nox::actions
{
// The request that changes how notes play after a drag: a written note's playback offset and
// length, a phantom note's place and length. Its argument is {"dataStr": the records joined by
// ";"}; no reply is used.
class NoteSound final : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "noteSound"; }

    // Appends the note's record and gives the whole text so far:
    //   written: W,staff,bar,potNum,index,,<soundDelta or F>,<soundDur or F>
    //            (F where the note plays as written; a used offset of 0 is "0")
    //   phantom: C,staff,<bar,pos,dur of phantomIdf>,pitch,<new barId,pos,dur>
    juce::String addNote (Note& note);

    juce::String getDataStr() const { return juce::String (dataStr); }

private:
    // Built in a std::string: appending to a juce::String copies the whole text whenever it
    // runs out of room.
    std::string dataStr;
};
} // namespace nox::actions
