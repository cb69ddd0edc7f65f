/*
 * Keeps two toggle buttons in step with the applyTarget property of the state's tree. A click
 * writes the target's text to the tree, and both the click and the tree's change callback end in
 * syncFromState, which reads the state and sets both lights. A change made elsewhere through the
 * same tree therefore shows here too.
 */
#include "products/wdk/ApplyTargetWidget.h"

#include "products/wdk/Constants.h"

namespace wdk
{
// The member state is declared before stateTree, so it is already filled when its tree is read.
ApplyTargetWidget::ApplyTargetWidget (State stateToShare) : state (std::move (stateToShare)), stateTree (state.getTree())
{
    const auto setUp = [this] (GadgetButton& button, const char* text, ApplyTarget::Value target) {
        button.text = text;
        button.cornerRadius = 8.0f;
        button.activeColour = juce::Colour (Constants::kMainColorDark);
        button.mode = GadgetButton::Mode::toggle;
        button.onClick = [this, target] {
            stateTree.setProperty (State::applyTarget, ApplyTarget::toString (target), nullptr);
            // Writing the same target again changes nothing in the tree, so the light is set here too.
            syncFromState();
        };
        addAndMakeVisible (button);
    };
    setUp (allStavesButton, "All Staves", ApplyTarget::AllStaves);
    setUp (selectedStavesButton, "Selected Staves", ApplyTarget::SelectedStaves);
    allStavesButton.setRoundBorders (true, false, false, true);
    selectedStavesButton.setRoundBorders (false, true, true, false);

    // Adding a listener doesn't report the current value, so the first sync is done by hand.
    syncFromState();
    stateTree.addListener (this);
}

ApplyTargetWidget::~ApplyTargetWidget()
{
    stateTree.removeListener (this);
}

void ApplyTargetWidget::resized()
{
    const auto half = getWidth() / 2;
    allStavesButton.setBounds (0, 0, half, getHeight());
    selectedStavesButton.setBounds (half, 0, half, getHeight());
}

void ApplyTargetWidget::syncFromState()
{
    const auto target = state.getApplyTarget();
    allStavesButton.setPressed (target == ApplyTarget::AllStaves);
    selectedStavesButton.setPressed (target == ApplyTarget::SelectedStaves);
}

void ApplyTargetWidget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A listener also hears property changes in subtrees, hence the test on the tree as well as
    // the name.
    if (tree == stateTree && property == State::applyTarget)
        syncFromState();
}
} // namespace wdk
