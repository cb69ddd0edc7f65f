#pragma once

#include "products/nox/editor/CloseButton.h"
#include "products/nox/editor/KeyEditor.h"

#include <functional>
#include <memory>

namespace nox
{
class INoxara;

// The key editor window's content: the close button and the key editor body. Until the
// tracks exist it paints a plain summary of the score (title, bars, each staff's name and
// note count), so a person can see the score arrived.
class KeyEditorHub : public juce::Component
{
public:
    KeyEditorHub (INoxara& noxara, juce::DocumentWindow& window, KeyEditorContext context);
    ~KeyEditorHub() override;

    // Makes the automation module re-read the preferences.
    void refreshPreferences();

    KeyEditor& getKeyEditor() { return *keyEditor; }
    CloseButton& getCloseButton() { return closeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Wired by the window: the close button's click.
    std::function<void()> onClose;

    static constexpr juce::uint32 backgroundColour = 0xff333333;

private:
    std::unique_ptr<KeyEditor> keyEditor;
    CloseButton closeButton;
    INoxara& noxara;
};
} // namespace nox
