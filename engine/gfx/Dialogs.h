#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace gfx
{
// An information box with the message and one confirming button, tied to the component
// (null gives a free-standing box); returns when the user has closed it. Titled with the
// application's name and version, or "Message" when there is no application object.
void alert (juce::String message, juce::Component* associatedComponent);

// A "Confirm" question with the buttons "Cancel" and "Yes"; returns at once. onYes runs on
// the message thread when the user picks "Yes", and never otherwise.
void confirm (juce::String message, std::function<void()> onYes, juce::Component* associatedComponent);

// The title of the information box.
juce::String getAlertTitle();
} // namespace gfx
