/*
 * Paints the pedal diagram centred on its card and repaints it when the pedal setting in the tree
 * changes. No positions are cached: paint() reads them from the state each time, so the listener
 * only has to ask for a repaint.
 */
#include "products/qwl/QwlPedalDiagram.h"

namespace qwl
{
// Listeners belong to one ValueTree handle, not to the shared data, so the handle is kept as a
// member; a temporary from getTree() would take the listener with it.
QwlPedalDiagram::QwlPedalDiagram (QwlState stateToShare) : state (std::move (stateToShare)), listenedTree (state.getTree())
{
    listenedTree.addListener (this);
}

QwlPedalDiagram::~QwlPedalDiagram()
{
    listenedTree.removeListener (this);
}

void QwlPedalDiagram::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == listenedTree && property == QwlState::pedaling)
        repaint();
}

void QwlPedalDiagram::paint (juce::Graphics& g)
{
    const auto card = getLocalBounds().toFloat();
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (card, 5.0f);
    g.setColour (juce::Colour (0xff666666));
    g.drawRoundedRectangle (card, 5.0f, 1.0f);

    const auto ox = ((float) getWidth() - diagramWidth) / 2.0f;
    const auto oy = ((float) getHeight() - diagramHeight) / 2.0f;
    const auto pedaling = state.getPedaling();
    g.setColour (juce::Colours::black);

    const auto cell = [&] (float cx, const juce::String& pedal) {
        g.fillRect (cx, oy + 12.5f, 10.0f, 1.0f);
        const auto position = pedaling.getPedalPosition (pedal);
        // The base line covers 12.5 to 13.5. A natural mark covers 8.5 to 17.5, a sharp one 15 to
        // 24 and a flat one 2 to 11.
        const auto m = position == QwlPedalPosition::sharp ? 6.5f : position == QwlPedalPosition::flat ? -6.5f : 0.0f;
        g.fillRect (cx + 3.5f, oy + 8.5f + m, 3.0f, 9.0f);
    };

    for (int i = 0; i < 3; ++i)
        cell (ox + 10.0f * (float) i, QwlPedaling::kPedals[i]);
    g.fillRect (ox + 30.0f, oy + 12.5f, 4.0f, 1.0f);
    g.fillRect (ox + 31.5f, oy, 1.0f, diagramHeight);
    for (int i = 3; i < 7; ++i)
        cell (ox + 34.0f + 10.0f * (float) (i - 3), QwlPedaling::kPedals[i]);
}
} // namespace qwl
