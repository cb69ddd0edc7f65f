/*
 * Moves lane configurations between the automation module and a column of row panels. Loading,
 * from the current list or from the defaults, only fills the rows; saving replaces the module's
 * list with what the rows hold, has it written and then reads it back. Positions kept in layout
 * serve both resized and paint, so the frame, the captions and the controls stay together.
 */
#include "products/nox/lanes/AuPref.h"

#include "engine/state/AppVersion.h"
#include "products/nox/core/INoxara.h"

namespace nox::au::pref
{
AuPref::AuPref (INoxara& n)
    : noxara (n)
{
    for (int i = 0; i < numTabs; ++i)
    {
        panels[(size_t) i] = std::make_unique<AuTabPanel> (i, noxara);
        addAndMakeVisible (*panels[(size_t) i]);
    }
    addAndMakeVisible (loadDefaultsButton);
    loadDefaultsButton.addListener (this);

    const juce::Rectangle<int> group (20, 60, 560, numTabs * 40 + 60);
    layout["title"] = { 20, 20, 220, 20 };
    layout["group"] = group;
    layout["groupLabel"] = { 40, 50, 120, 20 };
    layout["buttons"] = { group.getX() + 10, group.getBottom() - 40, 560, 30 };
}

AuPref::~AuPref()
{
    loadDefaultsButton.removeListener (this);
}

void AuPref::loadValues (const std::vector<AuMod::AuLaneConfig>& configs)
{
    // Rows follow list positions, not lane ids. If row 2 was blank at the last save, the list read
    // back holds rows 1 and 3 as its first two entries, and the next load shows them in rows 1 and
    // 2.
    for (size_t i = 0; i < panels.size(); ++i)
    {
        if (i < configs.size())
            panels[i]->loadValues (configs[i]);
        else
            panels[i]->clearValues();
    }
}

void AuPref::loadCurrentValues()
{
    loadValues (noxara.getAuMod().laneConfigs);
}

void AuPref::loadDefaultValues()
{
    loadValues (noxara.getAuMod().getDefaults());
}

void AuPref::savePreferences()
{
    auto& auMod = noxara.getAuMod();
    // The list must be emptied first: the new entries are appended, and a list already holding 12
    // would refuse them all.
    auMod.clearLaneConfigs();
    for (size_t i = 0; i < panels.size(); ++i)
    {
        auto config = panels[i]->toLaneConfig();
        config.laneId = (int) i + 1;
        auMod.addLaneConfig (config, numTabs);
    }
    auMod.savePref();
    // The list now also holds the empty rows (controller 255); lanes built from it would draw
    // a curve for controller -1 on every staff. Read back, it holds what the file holds.
    auMod.loadPref();
}

void AuPref::buttonClicked (juce::Button* button)
{
    if (button == &loadDefaultsButton)
        loadDefaultValues();
}

void AuPref::resized()
{
    const auto group = layout["group"];
    // With the group's top at 60, row 0 starts at 80 and row 11 at 520. That last row ends at 540,
    // which leaves 20 pixels above the button at 560.
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->setBounds (group.getX(), group.getY() + rowGap + (int) i * (rowGap + rowHeight), group.getWidth(), rowHeight);
    const auto buttons = layout["buttons"];
    loadDefaultsButton.setBounds (buttons.getX(), buttons.getY(), 110, buttons.getHeight());
}

void AuPref::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xfff0f0f0));
    g.setColour (juce::Colours::black);
    g.drawText (appInfo::getAppName() + " | Preferences", layout["title"], juce::Justification::centredLeft);

    g.setColour (juce::Colour (0xffdcdcdc));
    g.drawRect (layout["group"], 1);
    // The caption's box hides the frame behind it.
    g.setColour (juce::Colour (0xfff0f0f0));
    g.fillRect (layout["groupLabel"]);
    g.setColour (juce::Colours::black);
    g.drawText ("Automation Tabs", layout["groupLabel"], juce::Justification::centredLeft);
}
} // namespace nox::au::pref
