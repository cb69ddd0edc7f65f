/*
 * Works out the preset's name from the stored path at each paint, so there is no second copy to
 * keep in step. A change of that path in the preferences tree causes a repaint, while the enabled
 * look is set from outside.
 */
#include "products/sdq/PresetManagerCurrentLabel.h"

#include "engine/gfx/FontTable.h"

namespace sdq
{
PresetManagerCurrentLabel::PresetManagerCurrentLabel (SdqPreferences preferencesToShare)
    : preferences (std::move (preferencesToShare))
{
    // A ValueTree keeps its listeners per object, not per shared data, so this handle must live
    // until the destructor removes the listener.
    listenedTree = preferences.getTree();
    listenedTree.addListener (this);
}

PresetManagerCurrentLabel::~PresetManagerCurrentLabel()
{
    listenedTree.removeListener (this);
}

void PresetManagerCurrentLabel::setEnabled (bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    repaint();
}

juce::String PresetManagerCurrentLabel::getShownName() const
{
    // Read as text: a stored path need not be one this system can open.
    const auto name = preferences.getUserPresetFile().fromLastOccurrenceOf ("/", false, false);
    // Only the last extension goes: "/Presets/tune.sdq-preset.txt" is shown as "tune.sdq-preset".
    return name.containsChar ('.') ? name.upToLastOccurrenceOf (".", false, false) : name;
}

void PresetManagerCurrentLabel::paint (juce::Graphics& g)
{
    auto face = juce::Colour (0xffffffff);
    auto ink = juce::Colour (0xff111111);
    if (! enabled)
    {
        face = face.darker (0.6f);
        ink = ink.brighter (0.2f);
    }
    const auto b = getLocalBounds();
    g.setColour (face);
    g.fillRect (b);
    g.setColour (ink);
    g.drawRect (b, 1);
    gfx::setFont (g, gfx::fontStyle (26));
    g.drawText (getShownName(), b.reduced (3), juce::Justification::centredRight, true);
}

void PresetManagerCurrentLabel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == SdqPreferences::userPresetFile)
        repaint();
}
} // namespace sdq
