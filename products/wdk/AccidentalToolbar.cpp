/*
 * Fills a strip with five chips that share one drag container, and places them in a row.
 */
#include "products/wdk/AccidentalToolbar.h"

namespace wdk
{
AccidentalToolbar::AccidentalToolbar (juce::DragAndDropContainer& dragContainer) : container (dragContainer)
{
    buildChips();
}

void AccidentalToolbar::buildChips()
{
    using Type = Accidental::Type;
    // Left to right on screen, not in enum order: chip 0 is Sharp, whose enum value is 1.
    const Type order[] { Type::Sharp, Type::Flat, Type::QuarterSharp, Type::QuarterFlat, Type::Natural };
    for (size_t k = 0; k < chips.size(); ++k)
    {
        chips[k] = std::make_unique<AccidentalChip> (container);
        chips[k]->setAccidentalType (order[k]);
        addAndMakeVisible (*chips[k]);
    }
}

void AccidentalToolbar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::darkgrey);
}

void AccidentalToolbar::resized()
{
    // 50 px chips with 5 px gaps: the last starts at x 225.
    for (size_t k = 0; k < chips.size(); ++k)
        chips[k]->setBounds (5 + 55 * (int) k, (getHeight() - 50) / 2, 50, 50);
}
} // namespace wdk
