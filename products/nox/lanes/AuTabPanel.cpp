/*
 * Shows one lane configuration in four controls and builds a configuration back from them. The
 * controller travels as a combo box id, one above its signed number, with 0 standing for no
 * selection and so for no controller. The column positions are shared by resized and paint, so a
 * caption moves with its control.
 */
#include "products/nox/lanes/AuTabPanel.h"

#include "engine/utils/Midi.h"

namespace nox::au::pref
{
AuTabPanel::AuTabPanel (int i, INoxara& n)
    : index (i), noxara (n)
{
    columns = { { "show", 54 }, { "controlNum", 106 }, { "colorPreset", 293 }, { "label", 460 } };

    showToggle.setClickingTogglesState (true);
    // A controller's item id is its number + 1, so pitch bend (-2) is -1 and no id is 0.
    for (const auto& [num, text] : utils::midi::getMidiControlNums())
        controllerBox.addItem (text, num + 1);
    for (const auto& [id, preset] : AuMod::getColorPresets())
        presetBox.addItem (preset.name, id);
    // Limits the label to three characters, the length of the default labels such as "MOD".
    labelEditor.setInputRestrictions (3);
    // Dark text on a light field and a dark tick, readable on the window's light grey.
    labelEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    labelEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff999999));
    showToggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff333333));
    showToggle.setColour (juce::ToggleButton::tickDisabledColourId, juce::Colour (0xff999999));

    addAndMakeVisible (showToggle);
    addAndMakeVisible (controllerBox);
    addAndMakeVisible (presetBox);
    addAndMakeVisible (labelEditor);
}

void AuTabPanel::loadValues (const AuMod::AuLaneConfig& config)
{
    showToggle.setToggleState (config.show, juce::dontSendNotification);

    if (config.controlNum == AuMod::noControl)
        controllerBox.setSelectedId (0, juce::dontSendNotification);
    else
        controllerBox.setSelectedId (static_cast<std::int8_t> (config.controlNum) + 1, juce::sendNotificationAsync);

    const auto presetId = AuMod::getColorPresetId (config.colorPreset);
    if (presetId > 0)
        presetBox.setSelectedId (presetId, juce::dontSendNotification);

    // A text editor applies its text colour to text inserted afterwards, so the colour has to be
    // set before the label.
    labelEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xff333333));
    labelEditor.setText (config.label, false);
}

void AuTabPanel::clearValues()
{
    showToggle.setToggleState (false, juce::dontSendNotification);
    controllerBox.setSelectedId (0, juce::dontSendNotification);
    presetBox.setSelectedId (0, juce::dontSendNotification);
    labelEditor.clear();
}

// The lane id stays 0 here because a row does not assign one; savePreferences sets it from the
// row's place.
AuMod::AuLaneConfig AuTabPanel::toLaneConfig() const
{
    AuMod::AuLaneConfig config;
    config.show = showToggle.getToggleState();
    const auto selected = controllerBox.getSelectedId();
    // Reverses the mapping of loadValues: id -1 gives -2, stored as 254, and id 65 gives 64.
    config.controlNum = selected == 0 ? AuMod::noControl : static_cast<std::uint8_t> (selected - 1);
    config.label = labelEditor.getText();
    // This sets the colours along with the name. With no preset chosen the text is empty, matches
    // no preset and gives grey.
    config.setColorPreset (presetBox.getText());
    return config;
}

void AuTabPanel::resized()
{
    const auto y = (getHeight() - 20) / 2;
    // The toggle ends where the "show" column begins, at 54, because paint writes the row number
    // from there on.
    showToggle.setBounds (columns["show"] - 20, y, 20, 20);
    controllerBox.setBounds (columns["controlNum"], y, 125, 20);
    presetBox.setBounds (columns["colorPreset"], y, 112, 20);
    labelEditor.setBounds (columns["label"], y, 40, 20);
}

void AuTabPanel::paint (juce::Graphics& g)
{
    const auto y = juce::roundToInt ((getHeight() - 20) / 2.0);
    g.setColour (juce::Colours::black);
    g.drawText (juce::String (index + 1), columns["show"], y, 40, 20, juce::Justification::centredLeft);
    // Each caption ends just left of the control it names; the controller's caption ends
    // nearer to its box, clear of a row number of two figures.
    g.drawText ("CC#", columns["controlNum"] - 44, y, 40, 20, juce::Justification::centredRight);
    // The caption's box runs from 243 to 283, 10 pixels short of the control at 293; the "CC#" box
    // runs from 62 to 102, only 4 short of the one at 106.
    g.drawText ("Color", columns["colorPreset"] - 50, y, 40, 20, juce::Justification::centredRight);
    g.drawText ("Label", columns["label"] - 50, y, 40, 20, juce::Justification::centredRight);
}
} // namespace nox::au::pref
