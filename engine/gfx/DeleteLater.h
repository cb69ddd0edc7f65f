#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace gfx
{
// Hides the component at once and deletes it on a later turn of the message loop. For a
// window whose own button asked to close it: the click handler that led here still runs on
// the window and its button, so they must outlive it. The posted deletion holds the component
// through a safe pointer, so a component that something else deleted in the meantime is not
// deleted twice. Without a message loop to post to, the component is deleted at once.
void deleteLater (std::unique_ptr<juce::Component> component);
} // namespace gfx
