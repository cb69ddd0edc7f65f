/*
 * Splits the drawer into a content area and a 10-pixel rail whose side depends on the orientation;
 * layout and painting both take the content's place from getContentArea, so they agree. The
 * content is held by pointer and not deleted when it is replaced.
 */
#include "engine/gadget/GadgetDrawer.h"

#include "engine/gfx/Shapes.h"

GadgetDrawer::GadgetDrawer (IGadget& g) : gadget (g) {}

GadgetDrawer::~GadgetDrawer() = default;

void GadgetDrawer::setContent (juce::Component* newContent)
{
    if (content != nullptr)
        removeChildComponent (content);
    content = newContent;
    if (content != nullptr)
    {
        addAndMakeVisible (content);
        // JUCE calls resized only when the size changes, so new content needs this call to get its
        // bounds.
        resized();
    }
}

void GadgetDrawer::setOrientation (Orientation newOrientation)
{
    orientation = newOrientation;
    resized();
}

void GadgetDrawer::setClientAreaSize (int size)
{
    clientAreaSize = size;
}

juce::Rectangle<int> GadgetDrawer::getContentArea() const
{
    const auto x = orientation == Orientation::left ? margin : 0;
    return { x, 10, getWidth() - margin, getHeight() - 20 };
}

juce::Rectangle<int> GadgetDrawer::getRailArea() const
{
    // On the left the rail is at x 0; otherwise, in a drawer 200 wide, it starts at 190.
    const auto x = orientation == Orientation::left ? 0 : getWidth() - 10;
    return { x, 0, 10, getHeight() };
}

void GadgetDrawer::resized()
{
    if (content != nullptr)
        content->setBounds (getContentArea());
}

void GadgetDrawer::paint (juce::Graphics& g)
{
    const auto contentArea = getContentArea();
    g.setColour (gadget.getGradientEndColour());
    g.fillRect (contentArea);
    g.setColour (juce::Colours::black);
    g.drawRect (contentArea);

    const auto rail = getRailArea().toFloat();
    g.setColour (gadget.getColour());
    g.fillRoundedRectangle (rail, 2.0f);
    g.setColour (juce::Colours::black);
    gfx::drawRoundedRect (g, rail, 4.0f, 1.0f, true, true, true, true);

    g.setColour (juce::Colour (0x33000000));
    g.fillRect (10, 10, 4, getHeight() - 20);

    afterPaint (g);
}
