#include "products/nox/editor/ComboResolution.h"

#include <array>

namespace nox
{
namespace combo_resolution_items
{
struct Item
{
    const char* id;
    const char* text;
    int resolution;
};

// After "Off", in the order the list shows them.
constexpr std::array<Item, 6> items { {
    { "1024", "1", 1 },
    { "512", "1/2", 2 },
    { "256", "1/4", 4 },
    { "128", "1/8", 8 },
    { "64", "1/16", 16 },
    { "32", "1/32", 32 },
} };

constexpr int fallbackResolution = 16;
} // namespace combo_resolution_items

ComboResolution::ComboResolution()
{
    addItem (offId, "Off");
    for (const auto& item : combo_resolution_items::items)
        addItem (item.id, item.text);

    setBgColor (juce::Colour (0xff666666));
    setOffValueId (offId);
}

int ComboResolution::resolutionFromComboId (const juce::String& id)
{
    for (const auto& item : combo_resolution_items::items)
        if (id == item.id)
            return item.resolution;

    return combo_resolution_items::fallbackResolution;
}

juce::String ComboResolution::comboIdFromResolution (int resolution)
{
    // Sixty-fourths have a grid step but no item: the combo then shows no text.
    if (resolution == 64)
        return "16";

    for (const auto& item : combo_resolution_items::items)
        if (resolution == item.resolution)
            return item.id;

    return "64";
}
} // namespace nox
