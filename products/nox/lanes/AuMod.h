#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <map>
#include <vector>

namespace nox
{
class INoxara;
}

namespace nox::au
{
// The automation lanes' configuration: one entry per tab of the tab strip (controller, label,
// colours, shown or not), the lane last chosen, and its loading from and saving to the main
// tool's preferences (map "automation").
class AuMod
{
public:
    // A controller number held in 8 bits: 0..127 a MIDI controller, 254 pitch bend, 255 none.
    static constexpr std::uint8_t pitchBend = 254;
    static constexpr std::uint8_t noControl = 255;
    static constexpr int maxLanes = 12;

    struct ColorPreset
    {
        juce::String name;
        juce::Colour tabColour;
        juce::Colour curveColour;
    };

    struct AuLaneConfig
    {
        juce::Colour tabColour;   // the tab and the lane's frame
        juce::Colour curveColour; // the curve, its nodes, fill and value tag
        int laneId = 0;
        std::uint8_t controlNum = noControl;
        juce::String label;
        juce::String colorPreset; // kept as given, even when no preset has that name
        bool show = true;

        // Sets the name and both colours from the preset of that name (exact case), or grey
        // when there is none.
        void setColorPreset (juce::StringRef name);
    };

    explicit AuMod (INoxara& noxara);

    // Rebuilds the list from the map "automation": one entry per tab at positions 0..11 that
    // has a label and a controller, its lane id counted by tab position. A map without any
    // configured tab gives the defaults, which are not written back.
    void loadPref();
    void loadDefaultPref();
    static std::vector<AuLaneConfig> getDefaults();

    // Writes the list into the map "automation", tab i for entry i, and has the main tool
    // store its preferences file.
    void savePref();

    void addLaneConfig (const AuLaneConfig& config, int limit);
    void clearLaneConfigs() { laneConfigs.clear(); }

    void setActiveLane (int laneId) { activeLaneId = laneId; }
    int getActiveLaneId() const { return activeLaneId; }

    static const std::map<int, ColorPreset>& getColorPresets();
    // -1 when no preset has that name.
    static int getColorPresetId (const juce::String& name);

    std::vector<AuLaneConfig> laneConfigs;
    int activeLaneId = 0;

private:
    INoxara& noxara;
};
} // namespace nox::au
