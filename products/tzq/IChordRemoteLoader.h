#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace tzq
{
// How the window and the diagram ask the host to parse a chord name. The product owns them and
// outlives them, and nothing is ever deleted through this interface.
class IChordRemoteLoader
{
public:
    // Sends the trimmed name to the host; when the host's answer has been stored in the state's
    // CHORD child, onLoaded is called. A blank name sends nothing.
    virtual void remoteLoadChord (juce::String chordName, std::function<void()> onLoaded) = 0;
};
} // namespace tzq
