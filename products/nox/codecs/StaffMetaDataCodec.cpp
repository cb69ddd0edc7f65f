/*
 * Packs a staff's lane layout, style overrides, staff type and audio source into compact JSON and
 * unpacks it again. encode first gathers the values, returns empty text if nothing differs from
 * the defaults, and otherwise writes just the groups that matter. load resolves its value to an
 * object for loadFromObject, which requires a version and then applies the members that are
 * present. The style overrides are handed to TrackStyleOverridesCodec both ways, and the staff
 * type is stored on the staff's own tree, not in its metadata.
 */
#include "products/nox/codecs/StaffMetaDataCodec.h"

#include "products/nox/codecs/KeyPairs.h"
#include "products/nox/codecs/MetaDataValues.h"
#include "products/nox/codecs/TrackStyleOverridesCodec.h"
#include "products/nox/model/AudioStaffData.h"
#include "products/nox/model/HeightMode.h"
#include "products/nox/model/LaneType.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/StaffType.h"

#include <array>

namespace nox::score::io
{
namespace
{
// The track style member is not in the table: "ts" is written and read as it is, and
// "trackStyle" is read only when "ts" is missing.
constexpr std::array<KeyPairs::Pair, 8> kKeys { {
    { "sv", "schemaVersion" },
    { "shl", "showLane" },
    { "alc", "automationLaneControl" },
    { "kehm", "keyEditorHeightMode" },
    { "kefh", "keyEditorFixedHeight" },
    { "st", "staffType" },
    { "aud", "audio" },
    { "sf", "srcFile" },
} };

constexpr int staffSchemaVersion = 1;

constexpr KeyPairs keys { kKeys };

// The short key names the pair; the lookup also covers the long key, so callers below don't test
// for it themselves.
bool hasProp (const juce::DynamicObject& object, const char* shortKey) { return keys.has (object, shortKey); }
juce::var getProp (const juce::DynamicObject& object, const char* shortKey) { return keys.get (object, shortKey); }

} // namespace

juce::String StaffMetaDataCodec::encode (Staff staff)
{
    const auto overrides = TrackStyleOverridesCodec::encodeObject (staff);
    // The metadata node is created here if missing, even when the result turns out to be empty
    // text.
    const auto meta = staff.getOrCreateStaffMetaData();

    const auto lane = LaneType::fromString (meta[StaffMetaData::showLane].toString());
    const auto heightMode = HeightMode::fromString (meta[StaffMetaData::keyEditorHeightMode].toString());
    // An unset property is a void var, which converts to 0, the default for both integers.
    const auto laneControl = static_cast<int> (meta[StaffMetaData::automationLaneControl]);
    const auto fixedHeight = static_cast<int> (meta[StaffMetaData::keyEditorFixedHeight]);

    // All four values must be at their defaults. Fixed mode with height 0 is not default: it
    // writes "shl", "alc" and "kehm" but no "kefh".
    const auto layoutIsDefault = lane == LaneType (LaneType::none) && laneControl == 0
                              && heightMode == HeightMode (HeightMode::autoFit) && fixedHeight == 0;

    const auto staffType = StaffType::fromString (staff.tree[Staff::staffType].toString());
    const auto isAudio = staffType == StaffType (StaffType::audio);

    juce::String srcFile;

    // The find call is used so that encoding a staff without audio data doesn't give it any.
    if (const auto audio = staff.findAudioStaffData())
        srcFile = AudioStaffData (*audio).getSrcFile();

    const auto hasOverrides = ! overrides.isVoid();

    if (layoutIsDefault && ! hasOverrides && ! isAudio && srcFile.isEmpty())
        return {};

    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty ("sv", staffSchemaVersion);

    // Lane and lane control are written together as soon as one layout value differs. Height 120
    // in autoFit mode, for example, gives "shl", "alc" and "kefh", without "kehm".
    if (! layoutIsDefault)
    {
        object->setProperty ("shl", lane.toString());
        object->setProperty ("alc", laneControl);

        if (heightMode == HeightMode (HeightMode::fixed))
            object->setProperty ("kehm", heightMode.toString());

        if (fixedHeight != 0)
            object->setProperty ("kefh", fixedHeight);
    }

    if (hasOverrides)
        object->setProperty ("ts", overrides);

    if (isAudio)
        object->setProperty ("st", staffType.toString());

    if (srcFile.isNotEmpty())
    {
        auto audio = std::make_unique<juce::DynamicObject>();
        audio->setProperty ("sf", srcFile);
        object->setProperty ("aud", juce::var (audio.release()));
    }

    return MetaDataValues::toJson (juce::var (object.release()));
}

bool StaffMetaDataCodec::load (const juce::var& value, Staff& staff)
{
    juce::var holder;
    auto* object = MetaDataValues::toObject (value, holder);
    return object != nullptr && loadFromObject (*object, staff);
}

bool StaffMetaDataCodec::loadFromObject (juce::DynamicObject& object, Staff& staff)
{
    // The version is tested before the metadata node is created, so a rejected object leaves no
    // trace in the staff.
    if (getProp (object, "sv").isVoid())
        return false;

    auto meta = staff.getOrCreateStaffMetaData();

    // Going through LaneType replaces the incoming text with the text the type itself produces;
    // the height mode and staff type below are treated alike.
    if (hasProp (object, "shl"))
        meta.setProperty (StaffMetaData::showLane, LaneType::fromString (getProp (object, "shl").toString()).toString(), nullptr);

    if (hasProp (object, "alc"))
        meta.setProperty (StaffMetaData::automationLaneControl, MetaDataValues::readInt (getProp (object, "alc")), nullptr);

    if (hasProp (object, "kehm"))
        meta.setProperty (StaffMetaData::keyEditorHeightMode, HeightMode::fromString (getProp (object, "kehm").toString()).toString(), nullptr);

    if (hasProp (object, "kefh"))
        meta.setProperty (StaffMetaData::keyEditorFixedHeight, MetaDataValues::readInt (getProp (object, "kefh")), nullptr);

    // Presence decides, not content: a null "ts" still hides "trackStyle", and then no overrides
    // are loaded because null holds no object.
    const auto trackStyle = object.hasProperty ("ts") ? object.getProperty ("ts") : object.getProperty ("trackStyle");

    if (auto* overrides = trackStyle.getDynamicObject())
        TrackStyleOverridesCodec::loadObject (*overrides, staff);

    if (hasProp (object, "st"))
        staff.tree.setProperty (Staff::staffType, StaffType::fromString (getProp (object, "st").toString()).toString(), nullptr);

    if (auto* audio = getProp (object, "aud").getDynamicObject())
    {
        // An "aud" object creates the audio data even when it has no source file inside.
        AudioStaffData data (staff.getOrCreateAudioStaffData());

        // Kept as text only: the path comes from the score.
        if (hasProp (*audio, "sf"))
            data.setSrcFile (getProp (*audio, "sf").toString());
    }

    return true;
}
} // namespace nox::score::io
