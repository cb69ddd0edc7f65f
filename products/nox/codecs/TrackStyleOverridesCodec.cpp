/*
 * Converts a staff's style overrides to a small JSON object and back. encodeObject only looks up
 * existing nodes and gives a void value when it finds nothing to write, which StaffMetaDataCodec
 * uses to decide whether the staff needs any stored text. loadObject creates the overrides node
 * and copies the members it finds, leaving the others as they are.
 */
#include "products/nox/codecs/TrackStyleOverridesCodec.h"

#include "products/nox/codecs/KeyPairs.h"
#include "products/nox/model/StaffMetaData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace nox::score::io
{
namespace
{
constexpr std::array<KeyPairs::Pair, 3> kOverrideKeys { {
    { "bgc", "backgroundColor" },
    { "ini", "initials" },
    { "ico", "iconId" },
} };

constexpr KeyPairs overrideKeys { kOverrideKeys };

bool hasOverrideProp (const juce::DynamicObject& object, const char* shortKey) { return overrideKeys.has (object, shortKey); }
juce::var getOverrideProp (const juce::DynamicObject& object, const char* shortKey) { return overrideKeys.get (object, shortKey); }

// Parsing and printing gives one spelling per colour, in lower-case hex without a prefix:
// "#FFAA00CC" becomes "ffaa00cc". Both directions use it, so stored and written text agree.
juce::String normalisedColour (const juce::String& text)
{
    return juce::Colour::fromString (text).toString();
}
} // namespace

juce::var TrackStyleOverridesCodec::encodeObject (const Staff& staff)
{
    const auto meta = staff.findStaffMetaData();

    if (! meta.has_value())
        return {};

    const auto overrides = StaffMetaData (*meta).findTrackStyleOverrides();

    if (! overrides.has_value())
        return {};

    const auto& tree = overrides->tree;
    // Presence decides, not content: initials set to empty text are still written.
    const auto hasColour = tree.hasProperty (TrackStyleOverrides::backgroundColor);
    const auto hasInitials = tree.hasProperty (TrackStyleOverrides::initials);
    const auto hasIcon = tree.hasProperty (TrackStyleOverrides::iconId);

    // An overrides node with none of the three members counts as no overrides, so it doesn't force
    // an object into the staff's JSON.
    if (! (hasColour || hasInitials || hasIcon))
        return {};

    auto object = std::make_unique<juce::DynamicObject>();

    if (hasColour)
        object->setProperty ("bgc", normalisedColour (tree[TrackStyleOverrides::backgroundColor].toString()));

    if (hasInitials)
        object->setProperty ("ini", tree[TrackStyleOverrides::initials].toString());

    if (hasIcon)
        object->setProperty ("ico", tree[TrackStyleOverrides::iconId].toString());

    // The var takes over the reference-counted object, so the caller needs no cleanup.
    return juce::var (object.release());
}

void TrackStyleOverridesCodec::loadObject (juce::DynamicObject& object, Staff& staff)
{
    auto overrides = StaffMetaData (staff.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides();

    if (hasOverrideProp (object, "bgc"))
        overrides.tree.setProperty (TrackStyleOverrides::backgroundColor, normalisedColour (getOverrideProp (object, "bgc").toString()), nullptr);

    if (hasOverrideProp (object, "ini"))
        overrides.tree.setProperty (TrackStyleOverrides::initials, getOverrideProp (object, "ini").toString(), nullptr);

    if (hasOverrideProp (object, "ico"))
        overrides.tree.setProperty (TrackStyleOverrides::iconId, getOverrideProp (object, "ico").toString(), nullptr);
}
} // namespace nox::score::io
