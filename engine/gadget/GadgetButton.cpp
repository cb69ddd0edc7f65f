/*
 * Turns a press into one of three actions and paints the result. If onMouseDown is set, it
 * replaces everything else; an unbound button lights up and calls onClick; a bound one writes the
 * inverted value to the tree and does not call onClick. A change in the tree comes back through
 * readLitState, so the tree has the last word on pressed. The actions happen on the press; the
 * release only darkens a push button.
 */
#include "engine/gadget/GadgetButton.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"

#include <cmath>

GadgetButton::GadgetButton() = default;

GadgetButton::~GadgetButton()
{
    boundTree.removeListener (this);
}

void GadgetButton::setPressed (bool shouldBeLit)
{
    pressed = shouldBeLit;
    repaint();
}

void GadgetButton::setRoundBorders (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
{
    roundTopLeft = topLeft;
    roundTopRight = topRight;
    roundBottomRight = bottomRight;
    roundBottomLeft = bottomLeft;
}

void GadgetButton::attachValueTreeProperty (juce::ValueTree tree, juce::Identifier id, Setter newSetter, Getter newGetter)
{
    // Unregistered before boundTree is replaced, since the listener belongs to the tree object
    // held here; a second call thus moves the binding to the new tree.
    boundTree.removeListener (this);
    boundTree = tree;
    boundId = id;
    setter = std::move (newSetter);
    getter = std::move (newGetter);
    mode = Mode::toggle;
    readLitState();
    boundTree.addListener (this);
}

void GadgetButton::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // JUCE also reports changes in subtrees. One with the same property name merely causes another
    // read of boundTree, so pressed stays right.
    if (property == boundId)
        readLitState();
}

void GadgetButton::readLitState()
{
    if (! boundTree.isValid())
        return;
    // Without a getter, a property that is not there reads as false.
    pressed = getter ? getter (boundTree, boundId) : (bool) boundTree.getProperty (boundId);
    repaint();
}

void GadgetButton::mouseDown (const juce::MouseEvent&)
{
    if (! enabled)
        return;

    if (onMouseDown)
    {
        onMouseDown();
        return;
    }

    // The unbound lit state is flipped and then set, so a press always lights it; only the
    // owner's setPressed (false) or a release in push mode darkens it.
    pressed = ! pressed;

    if (! boundTree.isValid())
    {
        pressed = true;
        repaint();
        if (onClick)
            onClick();
        return;
    }

    // The custom pair is used only when both are given; otherwise the property is inverted as a
    // plain boolean.
    if (setter && getter)
        setter (boundTree, boundId, ! getter (boundTree, boundId));
    else
        boundTree.setProperty (boundId, ! (bool) boundTree.getProperty (boundId), nullptr);
    repaint();
}

void GadgetButton::mouseUp (const juce::MouseEvent&)
{
    if (mode == Mode::push)
    {
        pressed = false;
        repaint();
    }
}

// setRoundBorders takes the corners clockwise, but the drawing call wants bottom-left before
// bottom-right; swapping them would round the wrong corner.
void GadgetButton::fillShape (juce::Graphics& g, juce::Rectangle<float> area) const
{
    gfx::fillRoundedRect (g, area, cornerRadius, roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
}

void GadgetButton::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto innerW = juce::jmax (w - 2.0f, 0.0f);
    const auto innerH = juce::jmax (h - 2.0f, 0.0f);

    auto face = colour;
    auto textColour = juce::Colour (0xffcccccc);
    if (! enabled)
    {
        face = juce::Colour (0xff333333);
        textColour = juce::Colour (0xff666666);
    }
    else if (pressed)
    {
        face = activeColour;
        textColour = juce::Colour (0xdd000000);
    }

    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, { 0.0f, 0.0f, w, h }, cornerRadius, 1.0f, roundTopLeft, roundTopRight, roundBottomLeft,
                          roundBottomRight);

    if (enabled)
    {
        g.setColour (juce::Colour (0x33000000));
        fillShape (g, { 3.0f, 3.0f, innerW, innerH });
    }
    if (pressed)
    {
        g.setColour (activeColour.withAlpha (0.2f));
        fillShape (g, { 0.0f, 0.0f, innerW + 2.0f, innerH + 2.0f });
    }

    // The gradient shows only as a 1-pixel bevel, lighter above and darker below, because the flat
    // face covers the rest: at 80 x 24 the gradient fills 78 x 22 and the face 76 x 20.
    g.setGradientFill (juce::ColourGradient (face.brighter (0.2f), 0.0f, 0.0f, face.darker (0.4f), 0.0f, h, false));
    fillShape (g, { 1.0f, 1.0f, innerW, innerH });
    g.setColour (face);
    fillShape (g, { 2.0f, 2.0f, juce::jmax (innerW - 2.0f, 0.0f), juce::jmax (innerH - 2.0f, 0.0f) });

    g.setColour (textColour);
    gfx::setFont (g, gfx::FontStyle::style15);
    if (text.containsChar ('\n'))
    {
        // A text of several lines (a name over its details) keeps its lines, each squeezed
        // to the width rather than wrapped.
        const auto lines = juce::StringArray::fromLines (text);
        const auto lineHeight = (int) std::ceil (g.getCurrentFont().getHeight()) + 1;
        // Centres the block: two lines of 13 in an inner height of 38 start at 6. Too many lines
        // make y negative, so the excess runs out at both ends.
        auto y = (int) (innerH - (float) (lineHeight * lines.size())) / 2;
        for (const auto& line : lines)
        {
            g.drawFittedText (line, juce::Rectangle<int> (1, y, (int) innerW, lineHeight), juce::Justification::centred, 1,
                              0.6f);
            y += lineHeight;
        }
    }
    else
    {
        // A text a little too wide is squeezed rather than cut; one far too wide still ends in
        // an ellipsis.
        g.drawFittedText (text, juce::Rectangle<int> (1, 0, (int) innerW, (int) innerH), juce::Justification::centred, 1,
                          0.7f);
    }

    if (onPaint)
        onPaint (g);
}
