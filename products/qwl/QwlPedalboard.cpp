/*
 * Keeps seven sliders and the "pedaling" property in step, with the state as the only source. A
 * moved slider writes the state, the tree reports the change, and syncStateLocally() then sets
 * every slider from what was stored. This does not loop, because setPosition() never calls
 * onChange. The names, the signs and the line between the feet are painted by the board itself,
 * not by the sliders.
 */
#include "products/qwl/QwlPedalboard.h"

#include "engine/gfx/FontTable.h"

#include <EmbeddedResources.h>

namespace qwl
{
QwlPedalboard::QwlPedalboard (QwlState stateToShare) : state (std::move (stateToShare)), listenedTree (state.getTree())
{
    using namespace embedded::resources;
    sharpImage = juce::ImageCache::getFromMemory (quorrel_sharp_png, (int) quorrel_sharp_pngSize);
    flatImage = juce::ImageCache::getFromMemory (quorrel_flat_png, (int) quorrel_flat_pngSize);

    for (const auto& name : QwlPedaling::kPedals)
    {
        auto& slider = *(sliders[name] = std::make_unique<QwlPedalboardSlider>());
        slider.setNoteName (name);
        slider.onChange = [this] (juce::String pedal, QwlPedalPosition position) {
            // One text holds all seven pedals, so the current setting is read, changed in one
            // place and written back whole.
            auto pedaling = state.getPedaling();
            pedaling.setPedalPosition (pedal, position);
            state.setPedaling (pedaling);
        };
        addAndMakeVisible (slider);
    }
    listenedTree.addListener (this);
    // The listener reports only later changes, so the value already in the tree has to be loaded
    // here.
    syncStateLocally();
}

QwlPedalboard::~QwlPedalboard()
{
    listenedTree.removeListener (this);
}

QwlPedalboardSlider* QwlPedalboard::getSlider (const juce::String& pedal) const
{
    // find() adds nothing for an unknown name; operator[] would leave a null slider that
    // syncStateLocally() would dereference.
    const auto found = sliders.find (pedal);
    return found == sliders.end() ? nullptr : found->second.get();
}

int QwlPedalboard::sliderX (int index)
{
    // The left edges are 0, 30, 60, then 100, 130, 160, 190.
    return index * (sliderWidth + gap) + (index >= 3 ? gap : 0);
}

void QwlPedalboard::syncStateLocally()
{
    const auto pedaling = state.getPedaling();
    for (auto& [name, slider] : sliders)
    {
        slider->setPosition (pedaling.getPedalPosition (name));
        slider->repaint();
    }
    // The signs are drawn by the board, so repainting the sliders alone would leave old ones
    // showing.
    repaint();
}

void QwlPedalboard::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == listenedTree && property == QwlState::pedaling)
        syncStateLocally();
}

void QwlPedalboard::resized()
{
    for (int i = 0; i < QwlPedaling::kPedals.size(); ++i)
        sliders.at (QwlPedaling::kPedals[i])->setBounds (sliderX (i), 0, sliderWidth, getHeight() - nameStripHeight);
}

void QwlPedalboard::paint (juce::Graphics& g)
{
    gfx::setFont (g, gfx::FontStyle::style7);
    const auto h = getHeight();
    for (int i = 0; i < QwlPedaling::kPedals.size(); ++i)
    {
        const auto& name = QwlPedaling::kPedals[i];
        const auto x = sliderX (i);
        g.setColour (juce::Colours::white);
        g.drawText (name, juce::Rectangle<int> (x, h - nameStripHeight, sliderWidth, nameStripHeight),
                    juce::Justification::centred, false);
        const auto position = sliders.at (name)->getPosition();
        if (position == QwlPedalPosition::sharp && sharpImage.isValid())
            g.drawImageAt (sharpImage, x + 15, h - 22);
        else if (position == QwlPedalPosition::flat && flatImage.isValid())
            g.drawImageAt (flatImage, x + 16, h - 25);
    }
    g.setColour (juce::Colour (0x66000000));
    // x = 90 is midway between the third slider, which ends at 80, and the fourth, which starts at
    // 100.
    g.fillRect (3 * (sliderWidth + gap), 0, 1, h - 10);
}
} // namespace qwl
