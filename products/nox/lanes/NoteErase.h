#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

#include <string>

namespace nox
{
class SelectionSvc;
}

namespace nox::actions
{
// The request that erases the selected notes: a phantom note is deleted, a written note plays
// as written again. Its argument is {"dataStr": the records joined by ";"}; no reply is used.
class NoteErase final : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "noteErase"; }

    // Replaces the text by one record per selected note, staff by staff, each staff's notes in
    // note-list order:
    //   written: staff,bar,W,potNum,index,
    //   phantom: staff,bar,C,<pos of phantomIdf>,pitch,<dur of phantomIdf>
    void rebuildFromSelection (const SelectionSvc& selection);

    juce::String getDataStr() const { return juce::String (dataStr); }

private:
    std::string dataStr;
};
} // namespace nox::actions
