#pragma once

#include "engine/gui/Combo.h"
#include "products/crv/SnapSettings.h"

#include <functional>

namespace crv
{
// The drop-down of the import grid: "Off" and the plain note values from a whole note to a
// thirty-second. It keeps its own copy of the settings and reports every selection, the
// ones made by syncFrom included, as settings.
class ComboResolution : public gui::Combo
{
public:
    explicit ComboResolution (std::function<void (SnapSettings)> onSelect);

    // Selects the option of the settings; a grid without an option (a sixty-fourth) selects
    // an id no option has, which comes back as a sixteenth.
    void syncFrom (const SnapSettings& settings);

    const SnapSettings& getSettings() const { return settings; }

    static juce::String idFor (const SnapSettings& settings);

private:
    void selected (const juce::String& id);

    SnapSettings settings;
    std::function<void (SnapSettings)> onSelect;
};
} // namespace crv
