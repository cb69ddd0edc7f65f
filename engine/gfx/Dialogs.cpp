/*
 * Supplies the titles and icons of the application's two standard boxes and leaves showing them to
 * the dialog service.
 */
#include "engine/gfx/Dialogs.h"

#include "engine/platform/DialogService.h"

namespace gfx
{
juce::String getAlertTitle()
{
    // The instance is null where no JUCE application object was started, as in a plug-in or a
    // plain console program.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        return app->getApplicationName() + " " + app->getApplicationVersion();
    return "Message";
}

void alert (juce::String message, juce::Component* associatedComponent)
{
    platform::DialogService::showInformation (juce::MessageBoxIconType::InfoIcon, getAlertTitle(), message,
                                              associatedComponent);
}

void confirm (juce::String message, std::function<void()> onYes, juce::Component* associatedComponent)
{
    platform::DialogService::askCancelOrYes (juce::MessageBoxIconType::WarningIcon, "Confirm", message,
                                             std::move (onYes), associatedComponent);
}
} // namespace gfx
