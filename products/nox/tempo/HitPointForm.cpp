/*
 * Shows a small panel for renaming or deleting one hit point and sends the matching request. Save,
 * the Return key and Delete each build a request and pass it to `send`, which attaches the reply
 * handler and commits it. Once a commit succeeds, `sent` blocks further requests from this form.
 * Closing is left to the owner through `onClose` and `onClickOutside`.
 */
#include "products/nox/tempo/HitPointForm.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/tempo/DeleteHitPoint.h"
#include "products/nox/tempo/EditHitPoint.h"

namespace nox
{
HitPointForm::HitPointForm (std::optional<HitPoint>& point, INoxara& nox)
    : noxara (nox), hitPoint (point)
{
    textField.setMultiLine (false);
    textField.setPasswordCharacter (0);
    textField.onReturnKey = [this] { save(); };
    textField.setWantsKeyboardFocus (true);
    addAndMakeVisible (textField);

    saveButton.setButtonText ("Save");
    saveButton.onClick = [this] { save(); };
    addAndMakeVisible (saveButton);

    cancelButton.setButtonText ("Cancel");
    cancelButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (cancelButton);

    if (hitPoint)
    {
        deleteButton.setButtonText ("Delete");
        deleteButton.onClick = [this] { del(); };
        addAndMakeVisible (deleteButton);
    }

    setSize (formWidth, formHeight);
    loadForm();
    // Presses outside the form do not reach it as a plain component, so it listens to the whole
    // desktop.
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

HitPointForm::~HitPointForm()
{
    // The desktop would otherwise keep calling a form that no longer exists.
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void HitPointForm::loadForm()
{
    saveButton.setButtonText ("Save");
    textField.setText (hitPoint ? hitPoint->getLabel() : juce::String(), false);
    // With the whole label selected, typing replaces it at once.
    textField.selectAll();
    deleteButton.setVisible (true);
}

void HitPointForm::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    textField.setBounds (10, 40, w - 20, 20);
    saveButton.setBounds (w - 60, h - 30, 50, 20);
    cancelButton.setBounds (w - 120, h - 30, 50, 20);
    deleteButton.setBounds (10, h - 30, 50, 20);
}

void HitPointForm::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff666666));
    g.fillRoundedRectangle (bounds, 2.0f);
    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (bounds, 2.0f, 1.0f);

    g.setColour (juce::Colours::white);
    gfx::setFont (g, gfx::fontStyle (7));
    g.drawText ("Edit hit point", juce::Rectangle<int> (4, 4, juce::jmax (getWidth() - 8, 0), 20),
                juce::Justification::centredLeft, true);
}

void HitPointForm::save()
{
    // Return in the text field still calls this after the buttons are disabled, so the flag has to
    // be checked here.
    if (! hitPoint || sent)
        return;

    actions::EditHitPoint request;
    request.begin();
    // This writes the label into the hit point's tree even before the request is sent.
    request.updateHitPoint (*hitPoint, textField.getText());
    send (request);
}

void HitPointForm::del()
{
    if (! hitPoint || sent)
        return;

    actions::DeleteHitPoint request;
    request.begin();
    request.setHitPoint (*hitPoint);
    send (request);
}

void HitPointForm::send (actions::HitPointRequest& request)
{
    // The handler captures the application object and not the form, so a reply can still be
    // applied after the form is gone.
    auto& nox = noxara;
    request.setOnResponse ([&nox] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, nox); });

    // When nothing was committed the form stays usable for another try.
    if (! request.commit (noxara.getProductActionSender()))
        return;

    sent = true;
    saveButton.setEnabled (false);
    deleteButton.setEnabled (false);
}

void HitPointForm::mouseDown (const juce::MouseEvent& event)
{
    // The desktop listener also reports presses on the form and its children, which must not count
    // as outside.
    if (event.eventComponent == this || isParentOf (event.eventComponent))
        return;

    if (isVisible() && onClickOutside)
        onClickOutside();
}
} // namespace nox
