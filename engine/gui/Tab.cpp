/*
 * Switches between two states and paints a body with square upper and rounded lower corners, then
 * lets a subclass draw on top. The hooks paintTabContent and stateChanged do nothing here.
 */
#include "engine/gui/Tab.h"

#include "engine/gfx/Shapes.h"

namespace gui
{
void Tab::toggleState()
{
    if (state == State::notSelected)
        state = State::selected;
    else if (state == State::selected)
        state = State::notSelected;
    else
        return;

    // Called once the member is updated, so an override reads the same state from both.
    stateChanged (state);
}

void Tab::paint (juce::Graphics& g)
{
    constexpr float corner = 5.0f;
    auto content = getLocalBounds().toFloat();

    g.setColour (colour);
    gfx::fillRoundedRect (g, content, corner, false, false, true, true);
    g.setColour (juce::Colour (0x66000000));
    gfx::drawRoundedRect (g, content, corner, 1.0f, false, false, true, true);

    if (state == State::selected)
    {
        g.setColour (juce::Colour (0x66ffffff));
        gfx::fillRoundedRect (g, { content.getX() + 2, content.getY() + 2, juce::jmax (content.getWidth() - 4, 0.0f),
                                   juce::jmax (content.getHeight() - 4, 0.0f) },
                              corner, false, false, true, true);
        // Moves the area without shrinking it, so what the subclass receives reaches one pixel
        // past the right and bottom edges.
        content.setPosition (content.getX() + 1, content.getY() + 1);
    }

    paintTabContent (g, content);
}

void Tab::paintTabContent (juce::Graphics&, juce::Rectangle<float>&) {}

void Tab::stateChanged (State) {}
} // namespace gui
