/*
 * Holds the list of lane configurations and converts it to and from the tabs of the preferences
 * map. Loading passes each tab's controller through readControlNum, builds an entry with
 * makeConfig and appends it within the lane limit; saving writes the entries by list position.
 * Only the preset's name is stored, so the colours are looked up afresh on each load. The MIDI
 * helpers use signed numbers where the list holds unsigned ones, which makes their -2 the list's
 * 254.
 */
#include "products/nox/lanes/AuMod.h"

#include "engine/utils/Midi.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/NoxPreferences.h"

namespace nox::au
{
namespace
{
const juce::String mapName ("automation");

AuMod::AuLaneConfig makeConfig (int laneId, std::uint8_t controlNum, const juce::String& label,
                                const juce::String& colorPreset, bool show)
{
    AuMod::AuLaneConfig config;
    config.laneId = laneId;
    config.controlNum = controlNum;
    config.label = label;
    config.show = show;
    config.setColorPreset (colorPreset);
    return config;
}

// The stored controller as the lanes keep it. Values that are no controller in 8 bits
// (128..253) become pitch bend, the first entry of the controller list.
std::uint8_t readControlNum (const juce::var& controlId)
{
    if (controlId.isVoid() || controlId.toString().isEmpty())
        return AuMod::noControl;

    auto num = static_cast<std::uint8_t> (utils::midi::controlIdToNum (controlId.toString()));
    // Must leave before the list check below: 255 read as signed is -1, which is no listed
    // controller and would come out as pitch bend.
    if (num == AuMod::noControl)
        return num;

    const auto controls = utils::midi::getMidiControlNums();
    // The list is keyed by signed numbers. A stored 200 is looked up as -56, is not found and
    // becomes the first key, -2, kept as 254; a 254 is looked up as -2 and stays.
    if (! controls.contains (static_cast<std::int8_t> (num)))
        num = static_cast<std::uint8_t> (controls.begin()->first);
    return num;
}
} // namespace

void AuMod::AuLaneConfig::setColorPreset (juce::StringRef name)
{
    colorPreset = name;
    const auto id = getColorPresetId (colorPreset);
    if (id < 0)
    {
        tabColour = juce::Colour (0xff999999);
        curveColour = juce::Colour (0xff666666);
        return;
    }
    // The id has just come from this same map, so at() finds it.
    const auto& preset = getColorPresets().at (id);
    tabColour = preset.tabColour;
    curveColour = preset.curveColour;
}

AuMod::AuMod (INoxara& n)
    : noxara (n)
{
}

void AuMod::loadPref()
{
    auto automation = noxara.getPreferences().getOrCreateAutomation();
    if (! automation.hasAutomationMap (mapName))
    {
        loadDefaultPref();
        return;
    }

    using Tab = preferences::AutomationTab;
    laneConfigs.clear();
    int laneId = 1;
    for (int i = 0; i < maxLanes; ++i)
    {
        const auto tab = automation.getTab (mapName, i);
        // A position without a tab uses up no lane id, but a tab lacking a label or controller
        // does. Tabs 0, 1 and 2 with no label in tab 1 give the ids 1 and 3; with no tab at
        // position 1 they give 1 and 2.
        if (! tab.isValid())
            continue;

        const auto& t = tab.tree;
        // A tab that has never stored the flag counts as shown.
        const bool show = t.hasProperty (Tab::show) ? static_cast<bool> (t[Tab::show]) : true;
        const auto label = t[Tab::tabLabel].toString();
        const auto controlNum = readControlNum (t[Tab::controlId]);

        if (label.isNotEmpty() && controlNum != noControl)
            addLaneConfig (makeConfig (laneId, controlNum, label, t[Tab::colorPreset].toString(), show),
                           maxLanes);
        ++laneId;
    }
}

void AuMod::loadDefaultPref()
{
    laneConfigs.clear();
    for (const auto& config : getDefaults())
        addLaneConfig (config, maxLanes);
}

std::vector<AuMod::AuLaneConfig> AuMod::getDefaults()
{
    return {
        makeConfig (1, 1, "MOD", "Red", true),
        makeConfig (2, 11, "EXP", "Yellow", true),
        makeConfig (3, 7, "VOL", "Green", true),
        makeConfig (4, 10, "PAN", "Blue", true),
        makeConfig (5, 64, "SUS", "Orange", false),
        makeConfig (6, pitchBend, "BND", "Violet", false),
    };
}

// Lane ids are not stored; an entry's place in the list decides its tab. Tabs past the end of the
// list keep their old contents, so a caller that shortens the list does not empty them. The
// preferences page passes all twelve rows, blank ones included, and so overwrites each tab.
void AuMod::savePref()
{
    using Tab = preferences::AutomationTab;
    auto automation = noxara.getPreferences().getOrCreateAutomation();
    for (size_t i = 0; i < laneConfigs.size(); ++i)
    {
        const auto& config = laneConfigs[i];
        // A ValueTree is a handle to shared data, so properties set on this copy land in the
        // stored tab.
        auto tab = automation.getOrCreateTab (mapName, static_cast<int> (i)).tree;
        tab.setProperty (Tab::show, config.show, nullptr);
        // A row without a controller must not keep claiming the one it had before.
        if (config.controlNum != noControl)
            tab.setProperty (Tab::controlId,
                             utils::midi::controlNumToId (static_cast<std::int8_t> (config.controlNum)), nullptr);
        else
            tab.removeProperty (Tab::controlId, nullptr);
        tab.setProperty (Tab::tabLabel, config.label, nullptr);
        tab.setProperty (Tab::colorPreset, config.colorPreset, nullptr);
    }
    noxara.savePreferences();
}

// Entries beyond the limit are dropped silently: with a limit of 12 and 12 entries held, a further
// one changes nothing.
void AuMod::addLaneConfig (const AuLaneConfig& config, int limit)
{
    if (static_cast<int> (laneConfigs.size()) < limit)
        laneConfigs.push_back (config);
}

const std::map<int, AuMod::ColorPreset>& AuMod::getColorPresets()
{
    // The keys also serve as item ids in the preferences page's colour box, where 0 means no
    // selection, so they must stay above 0. The map is built on the first call and lives on, which
    // keeps returned references valid.
    static const std::map<int, ColorPreset> presets {
        { 1, { "Red", juce::Colour (0xffff4848), juce::Colour (0xffe5141f) } },
        { 2, { "Yellow", juce::Colour (0xfff0e21b), juce::Colour (0xffbcb000) } },
        { 3, { "Green", juce::Colour (0xff75b94e), juce::Colour (0xff5ba036) } },
        { 4, { "Blue", juce::Colour (0xff0044ff), juce::Colour (0xff003ce1) } },
        { 5, { "Pink", juce::Colour (0xfffa94fb), juce::Colour (0xffd270d4) } },
        { 6, { "Brown", juce::Colour (0xff97712e), juce::Colour (0xff8e6926) } },
        { 7, { "Orange", juce::Colour (0xffff9000), juce::Colour (0xffe67b00) } },
        { 8, { "Light Blue", juce::Colour (0xff50c1ea), juce::Colour (0xff20a3cc) } },
        { 9, { "Violet", juce::Colour (0xffb95ee7), juce::Colour (0xffa146ce) } },
    };
    return presets;
}

int AuMod::getColorPresetId (const juce::String& name)
{
    // The comparison is case-sensitive: "Red" gives 1, "red" gives -1 and so the grey colours.
    for (const auto& [id, preset] : getColorPresets())
        if (preset.name == name)
            return id;
    return -1;
}
} // namespace nox::au
