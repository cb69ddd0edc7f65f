/*
 * Shows two toggle buttons that act as one switch. A press writes the type to the state, and the
 * lights are then set again from what the state holds. The widget also listens to the state's
 * tree, so a change made elsewhere moves the lights too.
 */
#include "products/sdq/SdqFluteTypeWidget.h"

#include "products/sdq/SdqConstants.h"

namespace sdq
{
SdqFluteTypeWidget::SdqFluteTypeWidget (SdqState stateToShare) : state (std::move (stateToShare))
{
    const std::pair<GadgetButton*, SdqFluteType::Id> buttons[] { { &fiveHole, SdqFluteType::FiveHole },
                                                                 { &sixHole, SdqFluteType::SixHole } };
    for (auto [button, type] : buttons)
    {
        button->text = type == SdqFluteType::FiveHole ? "5-hole" : "6-hole";
        button->mode = GadgetButton::Mode::toggle;
        button->cornerRadius = 8.0f;
        button->activeColour = SdqConstants::kColorOrange;
        // The type is copied into the lambda under its own name, because the loop variable is gone
        // by the time the button is pressed.
        button->onClick = [this, type = type] {
            state.setFluteType (type);
            // A press lights the button whatever the state held; the state decides.
            syncFromState();
        };
        addAndMakeVisible (*button);
    }
    fiveHole.setRoundBorders (true, false, false, true);
    sixHole.setRoundBorders (false, true, true, false);

    // A listener hears later changes and not the value already held, so the first lights are set
    // here by hand.
    syncFromState();
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

SdqFluteTypeWidget::~SdqFluteTypeWidget()
{
    // The listener is removed from the same ValueTree object it was added to, since registration
    // belongs to that object.
    listenedTree.removeListener (this);
}

void SdqFluteTypeWidget::syncFromState()
{
    // Both lights come from one reading, so exactly one button is asked to be lit.
    const bool five = state.getFluteType().getId() == SdqFluteType::FiveHole;
    fiveHole.setPressed (five);
    sixHole.setPressed (! five);
}

void SdqFluteTypeWidget::resized()
{
    // Whole-pixel division gives both buttons the same width: 100 splits into 50 and 50, while 101
    // leaves one pixel free at the right.
    const auto half = getWidth() / 2;
    fiveHole.setBounds (0, 0, half, getHeight());
    sixHole.setBounds (half, 0, half, getHeight());
}

void SdqFluteTypeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The same tree also reports other properties, such as the fingering, which do not concern
    // this switch.
    if (property == SdqState::fluteType)
        syncFromState();
}
} // namespace sdq
