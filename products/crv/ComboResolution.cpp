/*
 * Translates between snap settings and the option ids of the drop-down, in both directions.
 * Settings coming in pick an id through idFor(); a selection goes through selected(), which
 * changes a copy of the last settings, keeps it and reports it. Fields the drop-down does not
 * offer thus survive a selection.
 */
#include "products/crv/ComboResolution.h"

namespace crv
{
namespace
{
namespace combo_resolution
{
struct Option
{
    const char* id;
    const char* text;
    // The denominator of the note value, with 0 for "off". The id is 1024 divided by it, so an
    // eighth has 1024 / 8 = "128".
    int resolution;
};

// "off" first, then the note values by their length in score ticks.
const Option options[] { { "off", "Off", 0 },   { "1024", "1", 1 },   { "512", "1/2", 2 },  { "256", "1/4", 4 },
                         { "128", "1/8", 8 },   { "64", "1/16", 16 }, { "32", "1/32", 32 } };
} // namespace combo_resolution
} // namespace

ComboResolution::ComboResolution (std::function<void (SnapSettings)> onSelectToUse) : onSelect (std::move (onSelectToUse))
{
    setBgColor (juce::Colour (0xff666666));
    for (const auto& option : combo_resolution::options)
        addOption (option.id, option.text);
    onChange = [this] (juce::String id) { selected (id); };
}

juce::String ComboResolution::idFor (const SnapSettings& s)
{
    if (! s.enabled)
        return "off";
    switch (s.value.resolution)
    {
        case 1: return "1024";
        case 2: return "512";
        case 4: return "256";
        case 8: return "128";
        case 32: return "32";
        case 64: return "16";
        // Covers 16 and every denominator without a case of its own.
        default: return "64";
    }
}

void ComboResolution::syncFrom (const SnapSettings& newSettings)
{
    // Must come before the selection, because selected() starts from this copy.
    settings = newSettings;
    const auto id = idFor (settings);
    if (getSelectedId() != id)
        setSelectedId (id);
}

void ComboResolution::selected (const juce::String& id)
{
    auto result = settings;
    // Switching off leaves the resolution in the settings as it was.
    if (id.isEmpty() || id == "0" || id == "off")
        result.enabled = false;
    else
    {
        result.enabled = true;
        // Stays in force when the id matches no option, as with "16".
        result.value.resolution = 16;
        for (const auto& option : combo_resolution::options)
            if (id == option.id && option.resolution > 0)
                result.value.resolution = option.resolution;
    }
    settings = result;
    if (onSelect)
        onSelect (result);
}
} // namespace crv
