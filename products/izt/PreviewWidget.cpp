/*
 * Keeps a ready drawing of the group being built and paints it on a card. A change of the group in
 * the tree rebuilds the sprite, parses its SVG text and asks for a repaint. Painting only uses
 * that stored result, so it never parses anything.
 */
#include "products/izt/PreviewWidget.h"

#include "products/izt/AccidentalGroupSvgBuilder.h"

#include <algorithm>

namespace izt
{
// The first sync shows a group that was stored earlier, since the listener reports only later
// changes. The listener sits on the tree member because a temporary from getTree() would take the
// registration away with it.
PreviewWidget::PreviewWidget (State stateToShare) : state (std::move (stateToShare)), tree (state.getTree())
{
    syncFromActiveGroup();
    tree.addListener (this);
}

PreviewWidget::~PreviewWidget()
{
    tree.removeListener (this);
}

void PreviewWidget::syncFromActiveGroup()
{
    // Cleared first, so that an empty group, or SVG text that does not parse, leaves no old
    // drawing behind.
    drawable.reset();
    centerYSpc = widthSpc = heightSpc = 0.0f;
    const auto group = state.getActiveAccidentalGroup();
    if (! group.isEmpty())
    {
        // Always the drawing for a note in a space, whatever the selected notes are.
        AccidentalGroupSvgBuilder builder;
        const auto sprite = builder.build (group, AccidentalGroupSvgBuilder::CenteringMode::SpaceBased);
        centerYSpc = sprite.centerYSpc;
        widthSpc = sprite.widthSpc;
        heightSpc = sprite.heightSpc;
        if (const auto xml = juce::parseXML (sprite.svgContent))
            drawable = juce::Drawable::createFromSVG (*xml);
    }
    // Needed for an empty group too, to wipe the previous drawing off the card.
    repaint();
}

juce::Rectangle<float> PreviewWidget::getDrawingBounds() const
{
    if (drawable == nullptr)
        return {};
    // Halving the sizes gives 16 pixels per staff space. In a widget 80 high, a sprite with centre
    // 40, width 32 and height 64 lands at y = 40 - 20 = 20 and measures 16 by 32.
    return { 20.0f, (float) getHeight() / 2.0f - centerYSpc / 2.0f, widthSpc / 2.0f, heightSpc / 2.0f };
}

void PreviewWidget::paint (juce::Graphics& g)
{
    // The half-pixel inset keeps the one-pixel outline whole inside the widget. The lower limit of
    // zero avoids negative sizes before the widget has bounds.
    const auto card = juce::Rectangle<float> (0.5f, 0.5f, std::max ((float) getWidth() - 1.0f, 0.0f),
                                              std::max ((float) getHeight() - 1.0f, 0.0f));
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (card, 5.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (card, 5.0f, 1.0f);

    // Stretching fills the computed rectangle exactly, so the scale follows the sprite's stated
    // size and not the SVG's own bounds.
    if (drawable != nullptr)
        drawable->drawWithin (g, getDrawingBounds(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

void PreviewWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The window's place is kept in the same tree; without this test, moving the window could
    // rebuild the drawing.
    if (property == State::activeAccidentalGroup)
        syncFromActiveGroup();
}
} // namespace izt
