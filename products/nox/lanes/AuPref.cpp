#include "products/nox/lanes/AuPref.h"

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
    auMod.clearLaneConfigs();
    for (size_t i = 0; i < panels.size(); ++i)
    {
        auto config = panels[i]->toLaneConfig();
        config.laneId = (int) i + 1;
        auMod.addLaneConfig (config, numTabs);
    }
    auMod.savePref();
}

void AuPref::buttonClicked (juce::Button* button)
{
    if (button == &loadDefaultsButton)
        loadDefaultValues();
}

void AuPref::resized()
{
    const auto group = layout["group"];
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->setBounds (group.getX(), group.getY() + 20 + (int) i * (rowHeight + rowGap), group.getWidth(), rowHeight);
    const auto buttons = layout["buttons"];
    loadDefaultsButton.setBounds (buttons.getX(), buttons.getY(), 120, buttons.getHeight());
}
} // namespace nox::au::pref
