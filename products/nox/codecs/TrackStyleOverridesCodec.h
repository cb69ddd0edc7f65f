#pragma once

#include "products/nox/model/Staff.h"

namespace nox::score::io
{
// The part of a staff's metadata that overrides its track style: background colour, initials
// and icon, each written only when the user set it.
class TrackStyleOverridesCodec
{
public:
    // The overrides object ("bgc", "ini", "ico"), or a void value when there is none.
    // Creates nothing in the staff.
    static juce::var encodeObject (const Staff& staff);

    // Writes each member that is present (short key first, then long key) into the staff's
    // overrides, which are created even for an empty object.
    static void loadObject (juce::DynamicObject& object, Staff& staff);
};
} // namespace nox::score::io
