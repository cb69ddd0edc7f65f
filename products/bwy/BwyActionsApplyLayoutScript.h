#pragma once

#include "engine/comm/web-socket/WebSocketAction.h"

namespace bwy::BwyActions
{
// Sends a layout script, read into pages and systems, to be set as the score's breaks.
//
// A layout script is a list of page entries separated by "-" or line breaks: "8a3 - 14a2"
// puts bars 1 to 8 on a page of three systems and bars 9 to 14 on a page of two. Each page
// starts at the bar after the previous page's last bar; its bars are split evenly into
// systems.
class ApplyLayoutScript : public WebSocketAction
{
public:
    juce::String getMethodName() const override { return "applyLayoutScript"; }

    void buildAndSetArg (const juce::String& script) { setArg (layoutScriptToVar (script)); }

    // {"error": text (only when an entry cannot be read), "pageList": [{"index", "firstBar",
    // "lastBar", "systemCount", "systemList": [{"firstBar", "lastBar"}, ...]}, ...]}: the pages
    // before the first entry that cannot be read.
    static juce::var layoutScriptToVar (const juce::String& script);

    // The systems of a page: its bars cut into systemCount equal spans (one below 2), the
    // running place summed in single precision. The last sum may fall just short of the end
    // and add an entry whose first bar is lastBar + 1, and spans below one bar give entries
    // whose first bar is past their last: the score-side script skips those.
    static juce::var createSystemList (int firstBar, int lastBar, int systemCount);

    // A system count above this makes the entry unreadable: the even split makes one entry
    // per system, and a mistyped count of millions would fill the memory.
    static constexpr int maxSystemCount = 10000;
};
} // namespace bwy::BwyActions
