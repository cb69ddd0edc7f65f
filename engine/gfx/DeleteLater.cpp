/*
 * Passes a component's ownership from the caller to a queued message.
 */
#include "engine/gfx/DeleteLater.h"

namespace gfx
{
void deleteLater (std::unique_ptr<juce::Component> component)
{
    if (component == nullptr)
        return;

    component->setVisible (false);

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr)
        return; // component goes out of scope here

    juce::Component::SafePointer<juce::Component> guard (component.get());
    // Ownership is given up only once the message is queued; if posting fails, the unique_ptr
    // still deletes the component on return.
    if (juce::MessageManager::callAsync ([guard]() mutable { delete guard.getComponent(); }))
        component.release();
}
} // namespace gfx
