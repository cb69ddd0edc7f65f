#pragma once

#include "products/nox/model/HitPoint.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace nox
{
class INoxara;
namespace actions { class HitPointRequest; }

// The small window in which the user renames or deletes a hit point, opened under its label.
// Save (or Return in the text field) sends the new label, Delete the deletion; both reply with
// the host's whole list, which rebuilds the labels and so closes the form. Once it has sent,
// Save and Delete are disabled: a second press before the reply would send again, and a second
// deletion would remove the hit point that moved into the index. Cancel stays.
//
// It listens to every press on the desktop, so that a press outside it can close it; its owner
// destroys it from inside those callbacks, so it must do so on a later turn of the message loop.
class HitPointForm : public juce::Component
{
public:
    HitPointForm (std::optional<HitPoint>& hitPoint, INoxara& noxara);
    ~HitPointForm() override;

    const int formWidth = 200;
    const int formHeight = 100;

    // Run by Cancel.
    std::function<void()> onClose;
    // Run on a press anywhere outside the form while it is visible.
    std::function<void()> onClickOutside;

    void loadForm();
    void save();
    void del();

    void resized() override;
    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void focusLost (FocusChangeType) override {}

    juce::TextEditor& getTextField() { return textField; }
    juce::TextButton& getSaveButton() { return saveButton; }
    juce::TextButton& getCancelButton() { return cancelButton; }
    juce::TextButton& getDeleteButton() { return deleteButton; }

private:
    // Sends with the reply handler that applies the host's list; once sent, Save and Delete are spent.
    void send (actions::HitPointRequest& request);

    juce::TextEditor textField;
    juce::TextButton saveButton, cancelButton, deleteButton;
    INoxara& noxara;
    std::optional<HitPoint>& hitPoint;
    bool sent = false;
};
} // namespace nox
