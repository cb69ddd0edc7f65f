#include "products/nox/codecs/TrackStyleOverridesCodec.h"

#include "products/nox/codecs/KeyPairs.h"
#include "products/nox/model/StaffMetaData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace nox::score::io
{
namespace
{
constexpr std::array<KeyPairs::Pair, 3> kKeys { {
    { "bgc", "backgroundColor" },
    { "ini", "initials" },
    { "ico", "iconId" },
} };

constexpr KeyPairs keys { kKeys };

bool hasProp (const juce::DynamicObject& object, const char* shortKey) { return keys.has (object, shortKey); }
juce::var getProp (const juce::DynamicObject& object, const char* shortKey) { return keys.get (object, shortKey); }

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
    const auto hasColour = tree.hasProperty (TrackStyleOverrides::backgroundColor);
    const auto hasInitials = tree.hasProperty (TrackStyleOverrides::initials);
    const auto hasIcon = tree.hasProperty (TrackStyleOverrides::iconId);

    if (! (hasColour || hasInitials || hasIcon))
        return {};

    auto object = std::make_unique<juce::DynamicObject>();

    if (hasColour)
        object->setProperty ("bgc", normalisedColour (tree[TrackStyleOverrides::backgroundColor].toString()));

    if (hasInitials)
        object->setProperty ("ini", tree[TrackStyleOverrides::initials].toString());

    if (hasIcon)
        object->setProperty ("ico", tree[TrackStyleOverrides::iconId].toString());

    return juce::var (object.release());
}

void TrackStyleOverridesCodec::loadObject (juce::DynamicObject& object, Staff& staff)
{
    auto overrides = StaffMetaData (staff.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides();

    if (hasProp (object, "bgc"))
        overrides.tree.setProperty (TrackStyleOverrides::backgroundColor, normalisedColour (getProp (object, "bgc").toString()), nullptr);

    if (hasProp (object, "ini"))
        overrides.tree.setProperty (TrackStyleOverrides::initials, getProp (object, "ini").toString(), nullptr);

    if (hasProp (object, "ico"))
        overrides.tree.setProperty (TrackStyleOverrides::iconId, getProp (object, "ico").toString(), nullptr);
}
} // namespace nox::score::io
