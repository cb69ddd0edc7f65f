#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace quill::test
{
// A left click at a position inside a desktop window, delivered through the window's peer as
// the platform's mouse events are: the framework finds the component under the point itself.
// False when the window has no peer.
bool clickInPeer (juce::Component& window, juce::Point<int> positionInWindow);
} // namespace quill::test
