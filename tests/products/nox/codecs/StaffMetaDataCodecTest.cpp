/*
 * Checks the compact JSON that carries a staff's type, lane and height settings, style overrides
 * and audio path. Encoding is compared with exact text, because defaults are left out and a staff
 * with nothing to say gives an empty string. Loading accepts long and short key names, needs a
 * schema version before it creates anything, and normalises values as it stores them. The round
 * trip compares only the parts of the staff that the metadata carries, gathered into a temporary
 * tree.
 */
#include "products/nox/codecs/StaffMetaDataCodec.h"
#include "products/nox/codecs/TrackStyleOverridesCodec.h"
#include "products/nox/model/AudioStaffData.h"
#include "products/nox/model/StaffMetaData.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace nox::score::io
{
namespace
{
namespace staff_meta_data_codec_test
{
namespace
{
juce::var json (const juce::String& text)
{
    return juce::JSON::parse (text);
}

Staff makeStaff()
{
    Staff staff { juce::ValueTree (Staff::STAFF) };
    staff.tree.setProperty (Staff::id, 1, nullptr);
    return staff;
}

// The parts of a staff that its metadata carries.
juce::ValueTree metadataOf (const Staff& staff)
{
    // The id stays out of the comparison, and the staff type is set even when the staff has none,
    // so that two staves without a type still compare equal.
    juce::ValueTree carried ("CARRIED");
    carried.setProperty (Staff::staffType, staff.tree[Staff::staffType], nullptr);

    // Children are copied because a ValueTree node can have only one parent; appending the
    // originals would take them away from the staff.
    for (const auto& child : staff.tree)
        carried.appendChild (child.createCopy(), nullptr);

    return carried;
}

TEST (StaffMetaDataCodecTest, EncodesOnlyWhatDiffersFromTheDefaults)
{
    // The expected texts show which settings are written together. A lane other than None, a
    // controller or a fixed height brings out both "shl" and "alc", default or not, while "kehm"
    // and "kefh" appear only with the fixed height. A staff type, an audio path or overrides alone
    // bring out none of these four.
    const struct
    {
        const char* name;
        std::function<void (Staff&)> setUp;
        // An empty string means that there was nothing to write; not even the schema version is
        // put out then.
        const char* text;
    } cases[] = {
        { "all defaults", [] (Staff&) {}, "" },
        { "audio staff", [] (Staff& s) { s.tree.setProperty (Staff::staffType, "Audio", nullptr); }, R"({"sv": 1, "st": "Audio"})" },
        { "velocity lane",
          [] (Staff& s) { s.getOrCreateStaffMetaData().setProperty (StaffMetaData::showLane, "Velocity", nullptr); },
          R"({"sv": 1, "shl": "Velocity", "alc": 0})" },
        { "fixed height",
          [] (Staff& s) {
              // The lane and the controller are untouched here, yet the expected text holds their
              // defaults "None" and 0 beside the height.
              auto meta = s.getOrCreateStaffMetaData();
              meta.setProperty (StaffMetaData::keyEditorHeightMode, "Fixed", nullptr);
              meta.setProperty (StaffMetaData::keyEditorFixedHeight, 160, nullptr);
          },
          R"({"sv": 1, "shl": "None", "alc": 0, "kehm": "Fixed", "kefh": 160})" },
        { "automation controller only",
          [] (Staff& s) { s.getOrCreateStaffMetaData().setProperty (StaffMetaData::automationLaneControl, 11, nullptr); },
          R"({"sv": 1, "shl": "None", "alc": 11})" },
        { "unknown lane text is the default",
          [] (Staff& s) { s.getOrCreateStaffMetaData().setProperty (StaffMetaData::showLane, "Bogus", nullptr); },
          "" },
        { "Midi staff type and empty audio path",
          [] (Staff& s) {
              // "Midi" is the default type and an empty path counts as no path, so setting both
              // explicitly still gives no text.
              s.tree.setProperty (Staff::staffType, "Midi", nullptr);
              AudioStaffData (s.getOrCreateAudioStaffData()).setSrcFile ("");
          },
          "" },
        { "audio path on a MIDI staff",
          [] (Staff& s) { AudioStaffData (s.getOrCreateAudioStaffData()).setSrcFile ("Stems/stem1.wav"); },
          R"({"sv": 1, "aud": {"sf": "Stems/stem1.wav"}})" },
        { "overrides",
          [] (Staff& s) {
              auto overrides = StaffMetaData (s.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides().tree;
              // The initials are set before the colour, but the text lists "bgc" first: the order
              // comes from the codec and not from the tree. The colour is also written in lower
              // case.
              overrides.setProperty (TrackStyleOverrides::initials, "Fl", nullptr);
              overrides.setProperty (TrackStyleOverrides::backgroundColor, "FF112233", nullptr);
          },
          R"({"sv": 1, "ts": {"bgc": "ff112233", "ini": "Fl"}})" },
        { "empty overrides are none",
          [] (Staff& s) { StaffMetaData (s.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides(); },
          "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every case gets its own staff, as the set-up functions would otherwise add to each
        // other.
        auto staff = makeStaff();
        c.setUp (staff);
        EXPECT_EQ (StaffMetaDataCodec::encode (staff), c.text);
    }
}

TEST (StaffMetaDataCodecTest, EncodeCreatesTheMetadataTreeButNoOverrides)
{
    // Encoding is not a read-only call: it adds the staff metadata child when it is missing. It
    // does not add a style overrides child, which would make an unstyled staff look styled to
    // findTrackStyleOverrides.
    auto staff = makeStaff();
    StaffMetaDataCodec::encode (staff);
    ASSERT_TRUE (staff.findStaffMetaData().has_value());
    EXPECT_FALSE (StaffMetaData (*staff.findStaffMetaData()).findTrackStyleOverrides().has_value());
    // The overrides codec answers with a void var, not an empty object, when there are no
    // overrides.
    EXPECT_TRUE (TrackStyleOverridesCodec::encodeObject (makeStaff()).isVoid());
}

TEST (StaffMetaDataCodecTest, LongAndShortKeysDecodeAlike)
{
    // One staff is loaded with long keys only and the other with short keys only, with the same
    // values, so the two trees have to match.
    auto longKeys = makeStaff(), shortKeys = makeStaff();
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"schemaVersion": 1, "showLane": "Automation", "automationLaneControl": 11,
        "keyEditorHeightMode": "Fixed", "keyEditorFixedHeight": 200, "trackStyle": {"backgroundColor": "ff00ff00",
        "initials": "Vl", "iconId": "violin"}, "staffType": "Audio", "audio": {"srcFile": "a.wav"}})"), longKeys));
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"sv": 1, "shl": "Automation", "alc": 11, "kehm": "Fixed", "kefh": 200,
        "ts": {"bgc": "ff00ff00", "ini": "Vl", "ico": "violin"}, "st": "Audio", "aud": {"sf": "a.wav"}})"), shortKeys));

    EXPECT_TRUE (metadataOf (longKeys).isEquivalentTo (metadataOf (shortKeys))) << metadataOf (longKeys).toXmlString();
    // Two equal trees could both be empty, so a few values are checked directly as well.
    EXPECT_EQ (longKeys.getOrCreateStaffMetaData()[StaffMetaData::showLane].toString(), "Automation");
    EXPECT_EQ (static_cast<int> (longKeys.getOrCreateStaffMetaData()[StaffMetaData::automationLaneControl]), 11);
    EXPECT_EQ (AudioStaffData (longKeys.getOrCreateAudioStaffData()).getSrcFile(), "a.wav");

    auto both = makeStaff();
    // The order of the keys in the text does not decide: "showLane" comes before "shl" and still
    // loses. The rule also holds for whole objects, where "ts" beats "trackStyle", and inside one,
    // where "sf" beats "srcFile".
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"showLane": "Automation", "sv": 1, "shl": "Velocity",
        "trackStyle": {"ini": "X"}, "ts": {"ini": "Y"}, "audio": {"srcFile": "long.wav", "sf": "short.wav"}})"), both));
    EXPECT_EQ (both.getOrCreateStaffMetaData()[StaffMetaData::showLane].toString(), "Velocity") << "the short key wins";
    EXPECT_EQ (StaffMetaData (both.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides().tree[TrackStyleOverrides::initials].toString(), "Y");
    EXPECT_EQ (AudioStaffData (both.getOrCreateAudioStaffData()).getSrcFile(), "short.wav");
}

TEST (StaffMetaDataCodecTest, RefusesInputWithoutASchemaVersion)
{
    // The first two texts are valid objects that lack a usable version: one has no "sv" and the
    // other has it as null. The rest are not JSON objects at all.
    for (const auto* text : { R"({"shl": "Velocity"})", R"({"sv": null, "shl": "Velocity"})", "[1]", "12", "", "   ", "not json" })
    {
        SCOPED_TRACE (text);
        auto staff = makeStaff();
        // The input goes in as a string, so the parsing inside load is tested too; the checks
        // after the loop pass a void var and an object that is already parsed.
        EXPECT_FALSE (StaffMetaDataCodec::load (juce::var (juce::String (text)), staff));
        EXPECT_FALSE (staff.findStaffMetaData().has_value()) << "nothing is created";
    }

    auto staff = makeStaff();
    EXPECT_FALSE (StaffMetaDataCodec::load (juce::var(), staff));
    EXPECT_FALSE (StaffMetaDataCodec::load (json (R"({"shl": "Velocity"})"), staff));
    EXPECT_FALSE (staff.findStaffMetaData().has_value());

    EXPECT_TRUE (StaffMetaDataCodec::load (juce::var (juce::String ("  {\"sv\": 7}  ")), staff)) << "a text is trimmed and parsed";
    EXPECT_TRUE (staff.findStaffMetaData().has_value());
}

TEST (StaffMetaDataCodecTest, ValuesAreNormalisedAsTheyAreRead)
{
    auto staff = makeStaff();
    // Names are case-sensitive, so "fixed" becomes "AutoFit" and "audio" becomes "Midi", and the
    // unknown lane "Bogus" becomes "None". Numbers are cut to integers: "12abc" gives 12 and 99.7
    // gives 99, without rounding up.
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"sv": 1, "shl": "Bogus", "kehm": "fixed", "alc": "12abc",
        "kefh": 99.7, "st": "audio", "ts": {"bgc": "not a colour"}})"), staff));

    const auto meta = staff.getOrCreateStaffMetaData();
    EXPECT_EQ (meta[StaffMetaData::showLane].toString(), "None");
    EXPECT_EQ (meta[StaffMetaData::keyEditorHeightMode].toString(), "AutoFit");
    EXPECT_EQ (static_cast<int> (meta[StaffMetaData::automationLaneControl]), 12);
    EXPECT_EQ (static_cast<int> (meta[StaffMetaData::keyEditorFixedHeight]), 99);
    EXPECT_EQ (staff.tree[Staff::staffType].toString(), "Midi");
    // The expected colour comes from the same JUCE conversion, so the test asks for its result on
    // bad text without fixing what that result is.
    EXPECT_EQ (StaffMetaData (meta).getOrCreateTrackStyleOverrides().tree[TrackStyleOverrides::backgroundColor].toString(),
               juce::Colour::fromString ("not a colour").toString());
}

TEST (StaffMetaDataCodecTest, TrackStyleObjects)
{
    auto onlyInitials = makeStaff();
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"sv": 1, "ts": {"ini": "Ob"}})"), onlyInitials));
    const auto overrides = StaffMetaData (onlyInitials.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides().tree;
    // Just the one property may exist: keys missing from the style object must stay unset, or they
    // would turn into overrides of their own.
    EXPECT_EQ (overrides.getNumProperties(), 1);
    EXPECT_EQ (overrides[TrackStyleOverrides::initials].toString(), "Ob");

    auto empty = makeStaff();
    // An empty style object still creates the overrides child on loading, although encode writes
    // nothing for an empty one.
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"sv": 1, "ts": {}})"), empty));
    EXPECT_TRUE (StaffMetaData (empty.getOrCreateStaffMetaData()).findTrackStyleOverrides().has_value());

    auto notAnObject = makeStaff();
    // A style or audio member that is not an object is skipped without failing the load, and its
    // child is not created.
    ASSERT_TRUE (StaffMetaDataCodec::load (json (R"({"sv": 1, "ts": "Ob", "aud": "x.wav"})"), notAnObject));
    EXPECT_FALSE (StaffMetaData (notAnObject.getOrCreateStaffMetaData()).findTrackStyleOverrides().has_value());
    EXPECT_FALSE (notAnObject.findAudioStaffData().has_value());
}

TEST (StaffMetaDataCodecTest, RoundTripsEverySetting)
{
    auto original = makeStaff();
    original.tree.setProperty (Staff::staffType, "Audio", nullptr);
    // The metadata child is created before the audio child. The equivalence check compares
    // children by position, so load has to arrive at the same order.
    auto meta = original.getOrCreateStaffMetaData();
    meta.setProperty (StaffMetaData::showLane, "Automation", nullptr);
    meta.setProperty (StaffMetaData::automationLaneControl, 74, nullptr);
    meta.setProperty (StaffMetaData::keyEditorHeightMode, "Fixed", nullptr);
    meta.setProperty (StaffMetaData::keyEditorFixedHeight, 240, nullptr);
    auto overrides = StaffMetaData (meta).getOrCreateTrackStyleOverrides().tree;
    overrides.setProperty (TrackStyleOverrides::backgroundColor, "ff3fa9f5", nullptr);
    overrides.setProperty (TrackStyleOverrides::initials, juce::String::fromUTF8 ("\xc3\x89l\xc3\xa9"), nullptr);
    overrides.setProperty (TrackStyleOverrides::iconId, "flute", nullptr);
    // The path holds a non-ASCII letter, quotes and a backslash, so it survives only if encode
    // escapes it and load undoes that exactly.
    AudioStaffData (original.getOrCreateAudioStaffData())
        .setSrcFile (juce::String::fromUTF8 ("/Users/m\xc3\xbcller/Stems/\"Take 1\" \\ final.wav"));

    const auto text = StaffMetaDataCodec::encode (original);
    // The text has to stay on a single line, even with every setting in use.
    EXPECT_FALSE (text.containsChar ('\n'));

    auto decoded = makeStaff();
    ASSERT_TRUE (StaffMetaDataCodec::load (juce::var (text), decoded));
    EXPECT_TRUE (metadataOf (decoded).isEquivalentTo (metadataOf (original))) << text;
    EXPECT_EQ (StaffMetaDataCodec::encode (decoded), text);
}
} // namespace
} // namespace staff_meta_data_codec_test
} // namespace
} // namespace nox::score::io
