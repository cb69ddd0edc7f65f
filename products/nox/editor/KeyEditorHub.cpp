#include "products/nox/editor/KeyEditorHub.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuMod.h"
#include "products/nox/model/Staff.h"

namespace nox
{
KeyEditorHub::KeyEditorHub (INoxara& n, juce::DocumentWindow&, KeyEditorContext c)
    : noxara (n)
{
    keyEditor = std::make_unique<KeyEditor> (std::move (c), noxara.getTransport(), noxara);
    addAndMakeVisible (*keyEditor);
    addAndMakeVisible (closeButton);
    // The callback may delete the window and this hub: it is the last thing the click does.
    closeButton.onClick = [this] { if (onClose) onClose(); };
}

KeyEditorHub::~KeyEditorHub() = default;

void KeyEditorHub::refreshPreferences()
{
    noxara.getAuMod().loadPref();
}

void KeyEditorHub::paint (juce::Graphics& g)
{
    auto area = getLocalBounds().withTrimmedTop (30).withTrimmedBottom (30);
    g.setColour (juce::Colour (backgroundColour));
    g.fillRect (area);

    area = area.reduced (16, 12);
    g.setColour (juce::Colours::white);
    gfx::setFont (g, gfx::FontStyle::style16);
    // The tool's own score: the context holds a copy of the handle, whose title is not shared.
    auto& score = noxara.getScore();
    const auto title = score.title.isEmpty() ? juce::String ("Untitled score") : score.title;
    g.drawFittedText (title, area.removeFromTop (26), juce::Justification::centredLeft, 1);

    const auto bars = score.getBarList().getNumChildren();
    const auto staves = score.getStaffList();
    gfx::setFont (g, gfx::FontStyle::style8);
    g.setColour (juce::Colour (0xffcccccc));
    g.drawFittedText (juce::String (bars) + (bars == 1 ? " bar, " : " bars, ") + juce::String (staves.getNumChildren())
                          + (staves.getNumChildren() == 1 ? " staff" : " staves"),
                      area.removeFromTop (22), juce::Justification::centredLeft, 1);

    for (const auto& staff : staves)
    {
        if (area.getHeight() < 18)
            break;
        auto row = area.removeFromTop (20);
        const auto notes = staff.getChildWithName (Staff::NOTELIST).getNumChildren();
        g.setColour (juce::Colours::white);
        g.drawFittedText (staff[Staff::name].toString(), row.removeFromLeft (row.getWidth() * 2 / 3),
                          juce::Justification::centredLeft, 1);
        g.setColour (juce::Colour (0xffcccccc));
        g.drawFittedText (juce::String (notes) + (notes == 1 ? " note" : " notes"), row,
                          juce::Justification::centredRight, 1);
    }
}

void KeyEditorHub::resized()
{
    const auto w = getWidth(), h = getHeight();
    keyEditor->setBounds (0, 30, w, h - 60);
    closeButton.setBounds (w - 30, 0, 30, 30);
}
} // namespace nox
