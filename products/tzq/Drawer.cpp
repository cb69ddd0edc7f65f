/*
 * Shows the tuning widget above six preset buttons, three to a row. A button click goes to
 * applyPreset, which reads the tuning from the state, replaces its six open pitches and writes the
 * whole tuning back. Layout comes before painting: resized stores the two caption rectangles that
 * paint draws into.
 */
#include "products/tzq/Drawer.h"

#include "engine/gfx/FontTable.h"

namespace tzq
{
// The two orders run opposite ways: Drop D differs from Standard in its last pitch, 38 for 40,
// which is the first letter of its notes.
const std::array<Drawer::Preset, 6> Drawer::presets { {
    { "Standard", "E A D G B E", { 64, 59, 55, 50, 45, 40 } },
    { "Flat (Eb)", "Eb Ab Db Gb Bb Eb", { 63, 58, 54, 49, 44, 39 } },
    { "Drop D", "D A D G B E", { 64, 59, 55, 50, 45, 38 } },
    { "Open G", "D G D G B D", { 62, 59, 55, 50, 43, 38 } },
    { "Open D", "D A D F# A D", { 62, 57, 54, 50, 45, 38 } },
    { "Drop C", "C G D G B E", { 64, 59, 55, 50, 43, 36 } },
} };

Drawer::Drawer (State stateToShare) : state (stateToShare), tuningWidget (stateToShare)
{
    for (size_t i = 0; i < presets.size(); ++i)
    {
        auto& button = presetButtons[i];
        button.text = juce::String (presets[i].name) + "\n" + presets[i].notes;
        // The index is captured by value because the click comes long after the loop has ended.
        button.onClick = [this, i] { applyPreset (presets[i].pitches); };
        addAndMakeVisible (button);
    }
    addAndMakeVisible (tuningWidget);
}

void Drawer::applyPreset (const std::array<int, 6>& pitches)
{
    auto tuning = state.getGuitarTuning();
    for (int s = 1; s <= 6; ++s)
        tuning.setOpenStringMidiPitch (s, pitches[(size_t) (s - 1)]);
    state.setGuitarTuning (tuning);
}

void Drawer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
    g.setColour (juce::Colour (0xffbfbfbf));
    gfx::setFont (g, gfx::FontStyle::style25);
    g.drawText ("GUITAR TUNING", tuningCaption, juce::Justification::centredLeft, false);
    g.drawText ("COMMON TUNINGS", presetsCaption, juce::Justification::centredLeft, false);
}

void Drawer::resized()
{
    auto area = getLocalBounds().reduced (16);
    tuningCaption = area.removeFromTop (20);
    tuningWidget.setBounds (area.removeFromTop (124));
    area.removeFromTop (10);
    presetsCaption = area.removeFromTop (20);
    area.removeFromTop (8);

    // Two gaps of 8 leave the rest for three columns: an inner width of 368 gives buttons 117
    // wide.
    const auto bw = (area.getWidth() - 16) / 3;
    for (size_t i = 0; i < presetButtons.size(); ++i)
    {
        const auto column = (int) (i % 3);
        const auto row = (int) (i / 3);
        const auto x = area.getX() + column * (bw + 8);
        const auto y = area.getY() + row * 48;
        // Shrinks to what is left when the drawer is too small.
        presetButtons[i].setBounds (juce::Rectangle<int> (x, y, bw, 40).getIntersection (area));
    }
}
} // namespace tzq
