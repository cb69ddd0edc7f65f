#pragma once

#include "products/crv/ComboResolution.h"

namespace crv
{
// The import grid control of the options drawer. It drops tuplets: a grid with one is
// reported back without it, so the state loses the tuplet.
class SnapSettingsWidget : public juce::Component
{
public:
    SnapSettingsWidget (SnapSettings settings, std::function<void (const SnapSettings&)> onChange);

    void syncFrom (const SnapSettings& settings);
    void resized() override { combo.setBounds (getLocalBounds()); }

    const SnapSettings& getSettings() const { return settings; }
    ComboResolution& getCombo() { return combo; }

private:
    void chosen (SnapSettings choice);

    SnapSettings settings;
    std::function<void (const SnapSettings&)> onChange;
    ComboResolution combo { [this] (SnapSettings choice) { chosen (choice); } };
};
} // namespace crv
