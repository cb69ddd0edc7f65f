#pragma once

#include "engine/ui/Combo.h"

namespace nox
{
// The snap grid's resolution drop-down: "Off" and the note values from a whole note to a
// thirty-second. An item's id is the note value's grid step in ticks (1024 per whole note).
class ComboResolution : public ui::Combo
{
public:
    ComboResolution();

    static constexpr const char* offId = "off";

    // "1024" gives 1, "512" 2, "256" 4, "128" 8, "64" 16, "32" 32; any other text 16.
    static int resolutionFromComboId (const juce::String& id);
    // The inverse; 64 gives "16", which no item has, and any value outside the table "64".
    static juce::String comboIdFromResolution (int resolution);
};
} // namespace nox
