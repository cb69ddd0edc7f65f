/*
 * Fills the four option drop-downs and ties them to the options tree in both directions. A pick
 * writes its property, and the listener then reads the tree back into the drop-downs. The file
 * format also decides whether bit depth or bit rate occupies the slot the two share.
 */
#include "products/fnx/FnxOptionsPanel.h"

#include "engine/gfx/FontTable.h"

namespace fnx
{
FnxOptionsPanel::FnxOptionsPanel (FnxState state)
    : options (std::move (state)), optionsTree (options.getTree())
{
    using C = FnxConstants;
    // The first argument is the id stored in the tree and sent with an export, the second the text
    // shown. Stored options are matched by id, so the text can change freely but the id cannot.
    formatCombo.addItem (C::kFormatDefault, "Default");
    formatCombo.addItem (C::kFormatWav, "WAV");
    formatCombo.addItem (C::kFormatAiff, "AIFF");
    formatCombo.addItem (C::kFormatMp3, "MP3");

    bitDepthCombo.addItem (C::kDefault, "Default");
    bitDepthCombo.addItem (C::kBitDepth_16bit, "16-bit");
    bitDepthCombo.addItem (C::kBitDepth_24bit, "24-bit");
    bitDepthCombo.addItem (C::kBitDepth_32bit, "32-bit");

    bitRateCombo.addItem (C::kDefault, "Default");
    // The rate 320 gets the id "320kbps" and the text "320 kbps".
    for (const auto rate : C::kBitRates)
        bitRateCombo.addItem (juce::String (rate) + C::kBitRateSuffix, juce::String (rate) + " kbps");

    sampleRateCombo.addItem (C::kDefault, "Default");
    sampleRateCombo.addItem (C::kSampleRate_441khz, "44.1 kHz");
    sampleRateCombo.addItem (C::kSampleRate_48khz, "48 kHz");

    bind (formatCombo, FnxState::audioFormat);
    bind (bitDepthCombo, FnxState::bitDepth);
    bind (bitRateCombo, FnxState::bitRate);
    bind (sampleRateCombo, FnxState::sampleRate);

    // Adding a listener reports nothing about values already in the tree, so the first display
    // needs this explicit call.
    syncFromState();
    optionsTree.addListener (this);
}

FnxOptionsPanel::~FnxOptionsPanel()
{
    optionsTree.removeListener (this);
}

void FnxOptionsPanel::bind (ui::Combo& combo, const juce::Identifier& key)
{
    addAndMakeVisible (combo);
    // The key is captured by value, so the callback does not depend on the reference passed to
    // bind.
    combo.onChange = [this, key] (juce::String id) { options.getTree().setProperty (key, id, nullptr); };
}

void FnxOptionsPanel::syncFromState()
{
    formatCombo.setSelectedIdLocally (options.get (FnxState::audioFormat));
    bitDepthCombo.setSelectedIdLocally (options.get (FnxState::bitDepth));
    bitRateCombo.setSelectedIdLocally (options.get (FnxState::bitRate));
    sampleRateCombo.setSelectedIdLocally (options.get (FnxState::sampleRate));
    adaptFormToFormat();
}

// Just the display changes: the value of the hidden drop-down stays in the tree and is still sent
// with an export. Formats other than MP3, the default included, show bit depth.
void FnxOptionsPanel::adaptFormToFormat()
{
    const bool mp3 = options.get (FnxState::audioFormat) == FnxConstants::kFormatMp3;
    // "BIT DEPHT" is how the window has always spelled it.
    secondLabel = mp3 ? "BIT RATE" : "BIT DEPHT";
    bitRateCombo.setVisible (mp3);
    bitDepthCombo.setVisible (! mp3);
    repaint();
}

// The window hands the same tree to its GadgetState, so properties that are not export options are
// filtered out.
void FnxOptionsPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == FnxState::audioFormat || property == FnxState::bitDepth || property == FnxState::bitRate
        || property == FnxState::sampleRate)
        syncFromState();
}

void FnxOptionsPanel::resized()
{
    formatCombo.setBounds (20, 60, 120, 20);
    // Bit depth and bit rate share one rectangle, as one of them is hidden at a time.
    bitDepthCombo.setBounds (20, 100, 120, 20);
    bitRateCombo.setBounds (20, 100, 120, 20);
    sampleRateCombo.setBounds (20, 140, 120, 20);
}

void FnxOptionsPanel::paint (juce::Graphics& g)
{
    const auto width = getWidth() - 20;
    g.setColour (FnxConstants::kOverlayColor);
    gfx::setFont (g, gfx::fontStyle (25));
    g.drawText ("EXPORT OPTIONS", 20, 20, width, 20, juce::Justification::centredLeft, true);
    gfx::setFont (g, gfx::fontStyle (26));
    g.drawText ("FILE FORMAT", 20, 40, width, 20, juce::Justification::centredLeft, true);
    // Each caption sits 20 above its drop-down, here 80 against 100, so the two methods must be
    // changed together.
    g.drawText (secondLabel, 20, 80, width, 20, juce::Justification::centredLeft, true);
    g.drawText ("SAMPLE RATE", 20, 120, width, 20, juce::Justification::centredLeft, true);
}
} // namespace fnx
