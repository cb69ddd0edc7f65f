/*
 * Checks how score metadata travels between a score's ValueTree and its JSON text. Each test
 * builds a bare score, changes its key editor state through a shared tree handle, then runs
 * encode, load or both and compares either the text or the tree. Encoding is held to a fixed
 * member order, to defaults for what is missing and to replacement of unknown names. Loading is
 * held to refuse unusable input before it touches the score, and to leave settings alone that the
 * input does not mention.
 */
#include "products/nox/codecs/ScoreMetaDataCodec.h"
#include "products/nox/model/SnapSettings.h"

#include <gtest/gtest.h>

namespace nox::score::io
{
namespace
{
namespace score_meta_data_codec_test
{
namespace
{
juce::var json (const juce::String& text)
{
    return juce::JSON::parse (text);
}

// The score starts without a metadata child, so a test can tell whether a call created one.
Score makeScore()
{
    return Score { juce::ValueTree (Score::SCORE) };
}

// Reading through this helper creates the metadata and the key editor state if they are missing,
// so it cannot be used to check that nothing was created. A ValueTree is a handle to shared data,
// so edits made to the returned tree reach the score itself.
juce::ValueTree editorOf (Score& score)
{
    return score.getOrCreateScoreMetaData().getOrCreateKeyEditorState().tree;
}

TEST (ScoreMetaDataCodecTest, EncodesEveryMemberInItsOrder)
{
    auto score = makeScore();
    // The score has no metadata yet, so each value checked below is a default that encode had to
    // supply.
    const auto text = ScoreMetaDataCodec::encode (score);

    const auto parsed = json (text);
    // The pointer and the member set taken from it belong to the parsed var, which therefore has
    // to outlive both.
    auto* editor = parsed["keyEditor"].getDynamicObject();
    ASSERT_NE (editor, nullptr) << text;
    EXPECT_EQ (static_cast<int> (parsed["schemaVersion"]), 1);

    const auto& members = editor->getProperties();
    const std::vector<juce::String> order { "openNearMouse", "windowState", "globalVerticalZoom", "activeTool", "camera", "snap" };
    // This has to stop the test on a mismatch, because the loop below indexes the expected names
    // by the member count.
    ASSERT_EQ (members.size(), static_cast<int> (order.size()));

    for (int i = 0; i < members.size(); ++i)
        EXPECT_EQ (members.getName (i).toString(), order[static_cast<size_t> (i)]);

    EXPECT_TRUE (static_cast<bool> (editor->getProperty ("openNearMouse")));
    EXPECT_EQ (editor->getProperty ("windowState").toString(), "");
    EXPECT_EQ (static_cast<double> (editor->getProperty ("globalVerticalZoom")), 1.0);
    EXPECT_EQ (editor->getProperty ("activeTool").toString(), "Pointer");
    // 0.15625 is 5/32, which binary floating point holds exactly, so comparing with equality is
    // sound here.
    EXPECT_EQ (static_cast<double> (editor->getProperty ("camera")["zoomX"]), 0.15625);
    EXPECT_EQ (static_cast<double> (editor->getProperty ("camera")["scrollX"]), 0.0);
    EXPECT_FALSE (static_cast<bool> (editor->getProperty ("snap")["enabled"])) << "the new key editor state starts with snapping off";
    EXPECT_EQ (editor->getProperty ("snap")["quantizeValue"].toString(), "Sixteenth");

    // The parsed checks above cannot see spacing or number format, so the raw text is compared
    // too: one space after each colon and comma, and a whole double written as 0.0.
    EXPECT_TRUE (text.startsWith (R"({"schemaVersion": 1, "keyEditor": {"openNearMouse": true, "windowState": "", )")) << text;
    EXPECT_TRUE (text.contains (R"("camera": {"zoomX": 0.15625, "scrollX": 0.0}, "snap": {"enabled": false, "quantizeValue": "Sixteenth"}})"))
        << text;
}

TEST (ScoreMetaDataCodecTest, EncodeNormalisesAndRefillsTheEditorState)
{
    auto score = makeScore();
    auto editor = editorOf (score);
    // This relies on the key editor state having created its snap child; getChildWithName would
    // otherwise return an invalid tree that takes no properties.
    auto snap = editor.getChildWithName (SnapSettings::SNAP_SETTINGS);
    snap.removeProperty (SnapSettings::enabled, nullptr);
    // Two names that encode does not know: "Sixteenths" falls back to "Sixteenth" and "Eraser" to
    // "Pointer". The removed enabled flag comes back as false.
    snap.setProperty (SnapSettings::quantizeValue, "Sixteenths", nullptr);
    editor.setProperty (KeyEditorState::activeTool, "Eraser", nullptr);

    const auto parsed = json (ScoreMetaDataCodec::encode (score));
    EXPECT_FALSE (static_cast<bool> (parsed["keyEditor"]["snap"]["enabled"])) << "the editor state's own default comes back first";
    EXPECT_EQ (parsed["keyEditor"]["snap"]["quantizeValue"].toString(), "Sixteenth");
    EXPECT_EQ (parsed["keyEditor"]["activeTool"].toString(), "Pointer");
}

TEST (ScoreMetaDataCodecTest, RefusesUnreadableInputAndChangesNothing)
{
    // The inputs fail at different stages: void, blank or unparsable text, JSON that is not an
    // object, a missing or null schemaVersion, and a keyEditor that is absent or is not an object.
    for (const juce::var& input : { juce::var(), juce::var (juce::String ("   ")), juce::var (juce::String ("not json")),
                                    juce::var (juce::String ("[1, 2]")), juce::var (42),
                                    json (R"({"keyEditor": {"activeTool": "Phantom"}})"),
                                    json (R"({"schemaVersion": null, "keyEditor": {}})"),
                                    json (R"({"schemaVersion": 1})"),
                                    json (R"({"schemaVersion": 1, "keyEditor": "Phantom"})") })
    {
        SCOPED_TRACE (juce::JSON::toString (input, true));
        auto score = makeScore();
        EXPECT_FALSE (ScoreMetaDataCodec::load (input, score));
        // The lookup goes straight to the child, since the getOrCreate methods would create the
        // very tree whose absence is being checked.
        EXPECT_FALSE (score.tree.getChildWithName (ScoreMetaData::SCORE_META_DATA).isValid());
    }
}

TEST (ScoreMetaDataCodecTest, ReadsBooleansAndNumbersAsTheFormatSays)
{
    // Among these rows only the integer 0 and the literal false are stored as false. The double
    // 0.0 and the strings, even an empty one, give true, so a plain var to bool conversion would
    // not be a drop-in replacement.
    const struct
    {
        const char* enabled;
        bool stored;
    } flags[] = {
        { "0", false },
        { "1", true },
        { "false", false },
        { "true", true },
        { "0.0", true },
        { "\"no\"", true },
        { "\"\"", true },
    };

    for (const auto& f : flags)
    {
        SCOPED_TRACE (f.enabled);
        auto score = makeScore();
        // Schema version 7 loads just as 1 does: the version has to be present, but its number
        // does not restrict what is accepted here.
        ASSERT_TRUE (ScoreMetaDataCodec::load (
            json (juce::String (R"({"schemaVersion": 7, "keyEditor": {"snap": {"enabled": )") + f.enabled + "}}}"), score));
        EXPECT_EQ (static_cast<bool> (editorOf (score).getChildWithName (SnapSettings::SNAP_SETTINGS)[SnapSettings::enabled]), f.stored);
    }

    auto score = makeScore();
    // The zoom "2.5x" is text, and its leading number 2.5 is taken. The scroll position is an
    // integer in the JSON and is compared as a double.
    ASSERT_TRUE (ScoreMetaDataCodec::load (json (R"({"schemaVersion": 1, "keyEditor": {"globalVerticalZoom": "2.5x",
        "camera": {"zoomX": 0.1, "scrollX": 4096}, "activeTool": "Phantom", "snap": {"quantizeValue": "Eighth@3:2"}}})"), score));
    const auto editor = editorOf (score);
    EXPECT_EQ (static_cast<double> (editor[KeyEditorState::globalVerticalZoom]), 2.5);
    const auto camera = editor.getChildWithName (CameraState::CAMERA_STATE);
    // 0.1 has no exact binary form, so rounding it to float and widening it again gives a slightly
    // different double. The expected value goes through the same rounding.
    EXPECT_EQ (static_cast<double> (camera[CameraState::zoomX]), static_cast<double> (0.1f)) << "single precision";
    EXPECT_EQ (static_cast<double> (camera[CameraState::scrollX]), 4096.0);
    EXPECT_EQ (editor[KeyEditorState::activeTool].toString(), "Phantom");
    EXPECT_EQ (editor.getChildWithName (SnapSettings::SNAP_SETTINGS)[SnapSettings::quantizeValue].toString(), "Eighth@3:2");
    EXPECT_TRUE (static_cast<bool> (editor[KeyEditorState::openNearMouse])) << "missing members leave the defaults";
}

TEST (ScoreMetaDataCodecTest, MissingMembersLeaveWhatIsThere)
{
    auto score = makeScore();
    auto editor = editorOf (score);
    // Both values differ from the defaults, so a load that reset unmentioned members would show up
    // below.
    editor.setProperty (KeyEditorState::windowState, "1 2 3 4", nullptr);
    editor.setProperty (KeyEditorState::openNearMouse, false, nullptr);

    ASSERT_TRUE (ScoreMetaDataCodec::load (json (R"({"schemaVersion": 1, "keyEditor": {"openNearMouse": null}})"), score));
    // The handle was taken before the load and still shows the current values, so load has to
    // update the existing tree and not put a new one in its place.
    EXPECT_EQ (editor[KeyEditorState::windowState].toString(), "1 2 3 4");
    EXPECT_FALSE (static_cast<bool> (editor[KeyEditorState::openNearMouse]));

    ASSERT_TRUE (ScoreMetaDataCodec::load (json (R"({"schemaVersion": 1, "keyEditor": {"windowState": null}})"), score));
    EXPECT_EQ (editor[KeyEditorState::windowState].toString(), "") << "a member that exists is read, even null";
}

TEST (ScoreMetaDataCodecTest, RoundTripsEverySetting)
{
    auto original = makeScore();
    auto editor = editorOf (original);
    editor.setProperty (KeyEditorState::openNearMouse, false, nullptr);
    editor.setProperty (KeyEditorState::windowState, juce::String::fromUTF8 ("fs 10 20 800 600 \xc3\xa9"), nullptr);
    editor.setProperty (KeyEditorState::globalVerticalZoom, 1.5, nullptr);
    editor.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);
    auto camera = editor.getOrCreateChildWithName (CameraState::CAMERA_STATE, nullptr);
    // The numbers here (0.25, 2560 and the zoom 1.5) are exact in single precision, so they
    // survive loading unchanged. A value such as 0.1 would break the equivalence check.
    camera.setProperty (CameraState::zoomX, 0.25, nullptr);
    camera.setProperty (CameraState::scrollX, 2560.0, nullptr);
    auto snap = editor.getChildWithName (SnapSettings::SNAP_SETTINGS);
    snap.setProperty (SnapSettings::enabled, true, nullptr);
    snap.setProperty (SnapSettings::quantizeValue, "Quarter@5:4", nullptr);

    const auto text = ScoreMetaDataCodec::encode (original);

    auto decoded = makeScore();
    // The encoded text is passed as a string var and not parsed first, so load's own parsing is
    // part of the round trip.
    ASSERT_TRUE (ScoreMetaDataCodec::load (juce::var (text), decoded));
    EXPECT_TRUE (editorOf (decoded).isEquivalentTo (editor)) << editorOf (decoded).toXmlString();
    // Encoding the decoded score again must give identical text, which also catches differences in
    // order or number format that a tree comparison would miss.
    EXPECT_EQ (ScoreMetaDataCodec::encode (decoded), text);

    // The same trip for a score with nothing set: writing the defaults out and loading them must
    // not turn them into something else.
    auto fresh = makeScore();
    const auto defaults = ScoreMetaDataCodec::encode (fresh);
    auto again = makeScore();
    ASSERT_TRUE (ScoreMetaDataCodec::load (juce::var (defaults), again));
    EXPECT_EQ (ScoreMetaDataCodec::encode (again), defaults);
}
} // namespace
} // namespace score_meta_data_codec_test
} // namespace
} // namespace nox::score::io
