/*
 * Turns the shown lane configurations into a row of tabs, each of which reports its own lane id to
 * the listeners when clicked.
 */
#include "products/nox/lanes/AuToolbar.h"

#include "products/nox/core/INoxara.h"
#include "products/nox/lanes/AuMod.h"

namespace nox::au
{
AuToolbar::AuToolbar()
{
    // Presses in the gaps pass through the strip; only its tabs take them.
    setInterceptsMouseClicks (false, true);
}

void AuToolbar::loadTabs (INoxara& noxara)
{
    tabs.clear();
    for (const auto& config : noxara.getAuMod().laneConfigs)
        if (config.show)
            addTab (config.laneId, config.label, config.tabColour);
    // The strip's size has not changed, so the new tabs must be laid out by hand.
    resized();
}

void AuToolbar::addTab (int laneId, juce::String label, juce::Colour colour)
{
    auto tab = std::make_unique<AuTab>();
    tab->laneId = laneId;
    tab->label = std::move (label);
    tab->colour = colour;
    tab->onClick = [this, laneId] { sendMessage (AuToolbarMsg (AuToolbarMsg::tabClicked, laneId)); };
    addAndMakeVisible (*tab);
    tabs.push_back (std::move (tab));
}

void AuToolbar::resized()
{
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setBounds ((int) i * (tabWidth + tabGap), 0, tabWidth, getHeight());
}
} // namespace nox::au
