/*
 * Shows the part template's file name beside a button that picks another. A choice is written only
 * to the tool's state; the tree listener then repaints the field, so a path set from elsewhere
 * shows in the same way.
 */
#include "products/trv/TemplateSelector.h"

#include "engine/gfx/Shapes.h"
#include "engine/platform/FileChooserService.h"

namespace trv
{
// The tree is read from the member, not from the parameter, which has been moved from by then.
TemplateSelector::TemplateSelector (State toolState) : state (std::move (toolState)), listenedTree (state.getTree())
{
    selectButton.text = "Select";
    selectButton.setRoundBorders (false, true, true, false);
    selectButton.onClick = [this] { selectFile(); };
    addAndMakeVisible (selectButton);
    listenedTree.addListener (this);
}

TemplateSelector::~TemplateSelector()
{
    listenedTree.removeListener (this);
}

juce::String TemplateSelector::getShownName() const
{
    const auto path = state.getPartTemplateFile();
    // Takes whichever separator comes last, so paths of both styles work: in "C:\Scores\Part.sib"
    // it is at 9, and the name starts at 10. With no separator both searches give -1, and the
    // whole text is shown.
    const auto cut = juce::jmax (path.lastIndexOfChar ('/'), path.lastIndexOfChar ('\\'));
    return path.substring (cut + 1);
}

void TemplateSelector::selectFile()
{
    platform::FileChooserService::Request request;
    request.title = "Select part template file...";
    request.patterns = "*.sib";
    // The answer can come after this component is gone, hence the guarded pointer. The chooser is
    // kept in a member because it must outlive this call.
    chooser = platform::FileChooserService::launch (request, [self = SafePointer<TemplateSelector> (this)] (const juce::File& chosen) {
        if (self != nullptr && chosen != juce::File() && chosen.existsAsFile())
            self->state.setPartTemplateFile (chosen.getFullPathName());
    });
}

void TemplateSelector::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == listenedTree && property == State::partTemplateFile)
        repaint();
}

void TemplateSelector::resized()
{
    selectButton.setBounds (getWidth() - selectButtonWidth, 0, selectButtonWidth, getHeight());
}

void TemplateSelector::paint (juce::Graphics& g)
{
    // Trims the same width that resized() gives the button: at 280 wide, the field ends at 200,
    // where the button starts.
    const auto field = getLocalBounds().withTrimmedRight (selectButtonWidth).toFloat();
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, field, 5.0f, true, false, true, false);
    g.setColour (juce::Colours::white);
    g.drawText (getShownName(), field.reduced (5.0f), juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, field, 5.0f, 1.0f, true, false, true, false);
}
} // namespace trv
