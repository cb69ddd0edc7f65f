#include "support/PeerInput.h"

namespace quill::test
{
bool clickInPeer (juce::Component& window, juce::Point<int> position)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;

    const auto at = position.toFloat();
    const auto send = [&] (juce::ModifierKeys mods, juce::int64 time)
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    };

    // Releasing a click may delete the window and its peer; nothing touches them afterwards.
    const auto now = juce::Time::currentTimeMillis();
    send (juce::ModifierKeys(), now);
    send (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), now + 1);
    send (juce::ModifierKeys(), now + 2);
    return true;
}
} // namespace quill::test
