#include "engine/platform/FontFamilyMap.h"

namespace platform
{
namespace
{
struct StandIn
{
    const char* family;
    const char* standIn;
    bool monospaced;
};

// Tahoma is a narrow humanist sans of the Verdana kind, which DejaVu Sans (a Bitstream Vera
// descendant) resembles most; Helvetica Neue is a neo-grotesque, closest to Liberation Sans;
// Consolas is a clear monospaced face with open forms, like DejaVu Sans Mono; Liberation Mono
// has Courier New's metrics, so a layout script lines up as it would there.
constexpr StandIn standIns[] {
    // Liberation Sans has Arial's metrics, so text keeps its width.
    { "Arial", "Liberation Sans", false },
    { "Tahoma", "DejaVu Sans", false },
    { "Helvetica Neue", "Liberation Sans", false },
    { "Consolas", "DejaVu Sans Mono", true },
    { "Courier New", "Liberation Mono", true },
};

const juce::StringArray& installedFamilies()
{
    static const juce::StringArray families = juce::Font::findAllTypefaceNames();
    return families;
}

const StandIn* findStandIn (const juce::String& family)
{
    for (const auto& entry : standIns)
        if (family == entry.family)
            return &entry;
    return nullptr;
}
} // namespace

bool FontFamilyMap::isInstalled (const juce::String& family)
{
    return installedFamilies().contains (family);
}

juce::String FontFamilyMap::getStandIn (const juce::String& family)
{
    if (const auto* entry = findStandIn (family))
        return entry->standIn;
    return {};
}

juce::String FontFamilyMap::resolve (const juce::String& family)
{
    if (isInstalled (family))
        return family;

    const auto* entry = findStandIn (family);
    if (entry != nullptr && isInstalled (entry->standIn))
        return entry->standIn;

    return (entry != nullptr && entry->monospaced) ? juce::Font::getDefaultMonospacedFontName()
                                                   : juce::Font::getDefaultSansSerifFontName();
}

juce::String FontFamilyMap::resolveList (const juce::String& families)
{
    // The framework's own placeholders ("<Sans-Serif>") and installed families stay.
    if (families.startsWith ("<") || isInstalled (families))
        return families;

    if (! families.containsChar (','))
        return getStandIn (families).isNotEmpty() ? resolve (families) : families;

    for (auto family : juce::StringArray::fromTokens (families, ",", "\"'"))
    {
        family = family.trim().unquoted().trim();
        if (family == "sans-serif")
            return juce::Font::getDefaultSansSerifFontName();
        if (family == "serif")
            return juce::Font::getDefaultSerifFontName();
        if (family == "monospace")
            return juce::Font::getDefaultMonospacedFontName();
        if (isInstalled (family))
            return family;
        if (const auto standIn = getStandIn (family); standIn.isNotEmpty() && isInstalled (standIn))
            return standIn;
    }
    return juce::Font::getDefaultSansSerifFontName();
}
} // namespace platform
