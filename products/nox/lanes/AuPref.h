#pragma once

#include "products/nox/lanes/AuTabPanel.h"

#include <array>
#include <map>
#include <memory>

namespace nox::au::pref
{
// The automation preferences page: one row per automation tab and "Load Defaults". Nothing
// reaches the preferences before savePreferences.
class AuPref : public juce::Component, private juce::Button::Listener
{
public:
    static constexpr int numTabs = AuMod::maxLanes;

    explicit AuPref (INoxara& noxara);
    ~AuPref() override;

    // Row i shows the automation module's configuration i; rows beyond its list are cleared.
    void loadCurrentValues();
    // The same with the module's default configurations.
    void loadDefaultValues();
    // Every row becomes a configuration with lane ids 1, 2, ... in row order; the module writes
    // them into the preferences, the tool stores its preferences file, and the module reads
    // the list back, so that rows without a label or controller leave no lane behind.
    void savePreferences();

    void resized() override;
    void paint (juce::Graphics& g) override;

    AuTabPanel& getPanel (int i) { return *panels[(size_t) i]; }
    juce::TextButton& getLoadDefaultsButton() { return loadDefaultsButton; }

private:
    void buttonClicked (juce::Button* button) override;
    void loadValues (const std::vector<AuMod::AuLaneConfig>& configs);

    int rowHeight = 20;
    int rowGap = 20;
    std::array<std::unique_ptr<AuTabPanel>, numTabs> panels;
    juce::TextButton loadDefaultsButton { "Load Defaults" };
    std::map<juce::String, juce::Rectangle<int>> layout;
    INoxara& noxara;
};
} // namespace nox::au::pref
