#pragma once

#include "products/nox/model/Staff.h"

namespace nox::score::io
{
// A staff's metadata as the one-line JSON the score keeps for it: short keys when written,
// short or long keys when read (the short key wins).
class StaffMetaDataCodec
{
public:
    // The empty text when everything has its default (lane, height, overrides, MIDI staff
    // without audio): an empty payload removes the stored metadata.
    static juce::String encode (Staff staff);

    // Accepts the JSON as text or as a parsed object; false (and nothing changed) for anything
    // else, or without a schema version.
    static bool load (const juce::var& value, Staff& staff);
    static bool loadFromObject (juce::DynamicObject& object, Staff& staff);
};
} // namespace nox::score::io
