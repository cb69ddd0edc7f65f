/*
 * Checks how the tool's settings trees get their defaults, keep stored values and survive the trip
 * through the state file. The state types wrap a juce::ValueTree, which is a handle to shared
 * data, so a value written through `tree` shows up in the getters and in other handles to the same
 * node. Most tests build a bare tree in memory and wrap it. The last two create a Noxara, which
 * works on nox-state.xml in the temp folder; they share that path, so each first puts the file
 * into the condition it needs.
 */
#include "products/nox/model/KeyEditorState.h"
#include "products/nox/core/NoxState.h"
#include "products/nox/editor/Noxara.h"
#include "products/nox/model/ScoreMetaData.h"
#include "products/nox/model/SnapSettings.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace nox_state_test
{
namespace
{
TEST (NoxStateTest, TempoStateGetsItsDefaultsOnFirstUse)
{
    NoxState state { juce::ValueTree (NoxState::NOX_STATE) };
    state.tree.setProperty (NoxState::welcomeWizardFinished, true, nullptr);

    const auto tempo = state.getOrCreateTempoState();
    EXPECT_EQ (tempo.tree[NoxTempoState::show].toString(), "");
    // An absent property also reads as an empty string, so the line above cannot tell a stored
    // empty text from nothing at all; this one proves that the default was written.
    EXPECT_TRUE (tempo.tree.hasProperty (NoxTempoState::show));
    EXPECT_EQ (tempo.tree[NoxTempoState::bpmViewRange].toString(), "0,200");
    EXPECT_EQ (tempo.tree[NoxTempoState::nodeReachShape].toString(), "J");
    EXPECT_TRUE (static_cast<bool> (tempo.tree[NoxTempoState::chompMode]));
    EXPECT_EQ (tempo.tree[NoxTempoState::togglePosition].toString(), "T");

    const auto snapping = tempo.tree.getChildWithName (Snapping::SNAPPING);
    // A missing child comes back as an invalid tree whose properties all read as void, so the test
    // stops here instead of reporting misleading values below.
    ASSERT_TRUE (snapping.isValid());
    EXPECT_TRUE (static_cast<bool> (snapping[Snapping::enabled]));
    EXPECT_EQ (static_cast<int> (snapping[Snapping::ticks]), 64);

    // Only direct children count: the tempo state is the one child, and the snapping node sits a
    // level deeper, inside it.
    EXPECT_EQ (state.tree.getNumChildren(), 1) << "the arrangement is made only when asked for";
}

TEST (NoxStateTest, StoredTempoSettingsAreKept)
{
    juce::ValueTree tempoTree (NoxTempoState::TEMPO_STATE);
    tempoTree.setProperty (NoxTempoState::show, "showTempo", nullptr);
    tempoTree.setProperty (NoxTempoState::chompMode, false, nullptr);
    juce::ValueTree snapping (Snapping::SNAPPING);
    snapping.setProperty (Snapping::enabled, false, nullptr);
    snapping.setProperty (Snapping::ticks, 0, nullptr);
    tempoTree.appendChild (snapping, nullptr);

    // A deep copy, detached from the original. tempoTree and snapping share their data with the
    // wrapper made next, so only a copy can show what they held before.
    const auto before = tempoTree.createCopy();
    NoxTempoState tempo (tempoTree);

    // Equivalence covers the whole set of properties, so a default added to the stored child would
    // fail here just as a changed value would.
    EXPECT_TRUE (snapping.isEquivalentTo (before.getChildWithName (Snapping::SNAPPING)));
    EXPECT_EQ (tempo.tree[NoxTempoState::show].toString(), "showTempo");
    EXPECT_FALSE (static_cast<bool> (tempo.tree[NoxTempoState::chompMode]));
    EXPECT_EQ (tempo.getSnapping().utilGetTicksWithOff(), "off");

    // The presence of the child decides, not its content: a snapping node without a single
    // property still counts as stored, and wrapping its parent leaves it empty.
    juce::ValueTree emptySnapping (NoxTempoState::TEMPO_STATE);
    emptySnapping.appendChild (juce::ValueTree (Snapping::SNAPPING), nullptr);
    NoxTempoState withEmpty (emptySnapping);
    EXPECT_EQ (emptySnapping.getChildWithName (Snapping::SNAPPING).getNumProperties(), 0)
        << "an existing snapping child is not filled";
}

TEST (NoxStateTest, BpmRangeSetters)
{
    // Each case starts from "50,200" and sets one end. The ends stay at least 20 apart, and the
    // upper one gives way: an upper of 60 is raised to 70 because the lower is 50, and a lower of
    // 190 pushes the upper from 200 to 210. A lower of 250, above the old upper, gives "250,270".
    // A lower of -10 is held at 0, while an upper of 300 is taken as it is.
    const struct
    {
        bool upper;
        int value;
        const char* stored;
    } cases[] = {
        { true, 60, "50,70" },
        { false, -10, "0,200" },
        { false, 190, "190,210" },
        { true, 300, "50,300" },
        { false, 250, "250,270" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        // A new tree for each case, so that no range carries over from the case before.
        NoxTempoState tempo { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
        tempo.tree.setProperty (NoxTempoState::bpmViewRange, "50,200", nullptr);

        if (c.upper)
            tempo.utilSetUpperBpm (c.value);
        else
            tempo.utilSetLowerBpm (c.value);

        EXPECT_EQ (tempo.tree[NoxTempoState::bpmViewRange].toString(), c.stored);
    }
}

TEST (NoxStateTest, TempoEnumerationTexts)
{
    NoxTempoState tempo { juce::ValueTree (NoxTempoState::TEMPO_STATE) };

    // The match is exact and case-sensitive. Only "M" and "B" lead away from the top position;
    // unknown, lower-case and empty texts fall back to it.
    const struct
    {
        const char* stored;
        TogglePosition reads;
    } toggles[] = {
        { "T", TogglePosition::top },
        { "M", TogglePosition::middle },
        { "B", TogglePosition::bottom },
        { "X", TogglePosition::top },
        { "m", TogglePosition::top },
        { "", TogglePosition::top },
    };

    for (const auto& t : toggles)
    {
        tempo.tree.setProperty (NoxTempoState::togglePosition, t.stored, nullptr);
        EXPECT_EQ (tempo.getToggleSizePosition(), t.reads) << t.stored;
    }

    // With the property gone altogether the getter takes the same fallback as for an unknown text.
    tempo.tree.removeProperty (NoxTempoState::togglePosition, nullptr);
    EXPECT_EQ (tempo.getToggleSizePosition(), TogglePosition::top);

    tempo.setToggleSizePosition (TogglePosition::bottom);
    EXPECT_EQ (tempo.tree[NoxTempoState::togglePosition].toString(), "B");
    // The value 0 has no text of its own, so an empty string is stored, and that reads back as
    // top. Writing such a value and reading it again therefore does not return the same value.
    tempo.setToggleSizePosition (static_cast<TogglePosition> (0));
    EXPECT_EQ (tempo.tree[NoxTempoState::togglePosition].toString(), "");
    EXPECT_EQ (tempo.getToggleSizePosition(), TogglePosition::top);

    // The other enumerations follow the same pattern: exact texts only, with jump and hidden as
    // the fallbacks, and an empty text for a number without a name.
    EXPECT_EQ (NoxTempoState::ReachShape_fromString ("R"), ReachShape::ramp);
    EXPECT_EQ (NoxTempoState::ReachShape_fromString ("r"), ReachShape::jump);
    EXPECT_EQ (NoxTempoState::ReachShape_toString (static_cast<ReachShape> (5)), "");
    EXPECT_EQ (NoxTempoState::Show_fromString ("showTempo"), NoxTempoState::Show::showTempo);
    EXPECT_EQ (NoxTempoState::Show_fromString ("ShowTempo"), NoxTempoState::Show::hidden);
    tempo.setShow (NoxTempoState::Show::showTempo);
    EXPECT_EQ (tempo.tree[NoxTempoState::show].toString(), "showTempo");
    tempo.setNodeReachShape (ReachShape::ramp);
    EXPECT_EQ (tempo.tree[NoxTempoState::nodeReachShape].toString(), "R");
}

TEST (NoxStateTest, ArrangementWritesNoSnapDefaults)
{
    NoxState state { juce::ValueTree (NoxState::NOX_STATE) };
    auto arrangement = state.getOrCreateArrangementState();
    // Unlike the tempo state's snapping child, this node is created bare, so code reading it has
    // to cope with absent properties.
    EXPECT_EQ (arrangement.getOrCreateSnapSettings().getNumProperties(), 0);

    const auto camera = arrangement.getOrCreateCameraState();
    EXPECT_EQ (camera.tree.getType(), CameraState::CAMERA_STATE);
    EXPECT_FLOAT_EQ (camera.getZoomX(), 0.15625f);
    EXPECT_EQ (camera.getScrollX(), 0);

    // `camera` is const, so its tree cannot be written directly. The copied handle is not const
    // and still points at the same node, which is why the getter below sees the change.
    auto cameraTree = camera.tree;
    cameraTree.setProperty (CameraState::scrollX, 1234.6, nullptr);
    // The stored fraction is rounded, not cut off: 1234.6 gives 1235, where truncation would give
    // 1234.
    EXPECT_EQ (camera.getScrollX(), 1235);
    // Comparing two ValueTrees with == asks whether they are the same node, not whether their
    // contents match, so this shows that the second call found the first node again.
    EXPECT_EQ (state.getOrCreateArrangementState().tree, arrangement.tree);
}

TEST (KeyEditorStateTest, DefaultsOnlyWhereMissing)
{
    KeyEditorState fresh { juce::ValueTree (KeyEditorState::KEY_EDITOR_STATE) };
    EXPECT_TRUE (static_cast<bool> (fresh.tree[KeyEditorState::openNearMouse]));
    EXPECT_EQ (fresh.tree[KeyEditorState::activeTool].toString(), "Pointer");
    // These two get no stored default. The zoom's 1.0 comes from the getter, so the tree stays
    // without the property until something sets it.
    EXPECT_FALSE (fresh.tree.hasProperty (KeyEditorState::windowState));
    EXPECT_FALSE (fresh.tree.hasProperty (KeyEditorState::globalVerticalZoom));
    EXPECT_FLOAT_EQ (fresh.getGlobalVerticalZoom(), 1.0f);

    const SnapSettings snap (fresh.tree.getChildWithName (SnapSettings::SNAP_SETTINGS));
    ASSERT_TRUE (snap.tree.isValid());
    EXPECT_FALSE (static_cast<bool> (snap.tree[SnapSettings::enabled]));
    EXPECT_EQ (snap.tree[SnapSettings::quantizeValue].toString(), "Sixteenth");
    // The quantize value is already "Sixteenth", yet the ticks are 0 because `enabled` is false:
    // the switch overrules the stored value.
    EXPECT_EQ (snap.toSnapTicks(), 0) << "snapping starts off in the key editor";

    juce::ValueTree stored (KeyEditorState::KEY_EDITOR_STATE);
    stored.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);
    stored.setProperty (KeyEditorState::openNearMouse, false, nullptr);
    stored.setProperty (KeyEditorState::globalVerticalZoom, 0.0, nullptr);
    // A snap node with only one of its properties. The handle stays valid after it is appended, so
    // the checks below see whatever wrapping the parent did to it.
    juce::ValueTree storedSnap (SnapSettings::SNAP_SETTINGS);
    storedSnap.setProperty (SnapSettings::quantizeValue, "Eighth@3:2", nullptr);
    stored.appendChild (storedSnap, nullptr);

    const KeyEditorState kept (stored);
    EXPECT_EQ (kept.tree[KeyEditorState::activeTool].toString(), "Phantom");
    EXPECT_FALSE (static_cast<bool> (kept.tree[KeyEditorState::openNearMouse]));
    // The getter makes the correction, which protects callers that scale by the result from a
    // zero.
    EXPECT_FLOAT_EQ (kept.getGlobalVerticalZoom(), 1.0f) << "a zoom of 0 reads as 1";
    EXPECT_EQ (storedSnap[SnapSettings::quantizeValue].toString(), "Eighth@3:2");
    EXPECT_FALSE (static_cast<bool> (storedSnap[SnapSettings::enabled]));
}

TEST (KeyEditorStateTest, ScoreMetaDataHandsOutOneState)
{
    ScoreMetaData meta { juce::ValueTree (ScoreMetaData::SCORE_META_DATA) };
    auto state = meta.getOrCreateKeyEditorState();
    state.tree.setProperty (KeyEditorState::windowState, "10 10 600 400", nullptr);
    // Same node, not merely equal content; together with the child count below this rules out a
    // second state being appended.
    EXPECT_EQ (meta.getOrCreateKeyEditorState().tree, state.tree);
    EXPECT_EQ (meta.tree.getNumChildren(), 1);
}

TEST (NoxStateFileTest, StateFileIsWrittenAndReadBack)
{
    const auto file = quill::test::getTempFolder().getChildFile ("Noxara").getChildFile ("nox-state.xml");
    // A file left by an earlier run would be loaded by the first tool and spoil the checks for a
    // start without one.
    file.deleteFile();

    // Declared outside the block because it must outlive the first tool.
    juce::ValueTree written;

    {
        // The block ends this tool's life before the file is examined, so the second tool below
        // has to get its state from disk.
        Noxara tool;
        EXPECT_EQ (tool.getNoxState().tree.getType(), NoxState::NOX_STATE);
        EXPECT_EQ (tool.getNoxState().tree.getNumChildren(), 1) << "no file: only the arrangement's view settings";
        EXPECT_TRUE (tool.getNoxState().tree.getChildWithName (ArrangementState::ARRANGEMENT_STATE).isValid());

        // A copy of the wrapper, but still a handle to the tool's own tree, so the edits below
        // change the state that gets saved.
        auto state = tool.getNoxState();
        state.tree.setProperty (NoxState::welcomeWizardFinished, true, nullptr);
        auto tempo = state.getOrCreateTempoState();
        tempo.utilSetUpperBpm (180);
        tempo.getSnapping().utilSetTicksWithOff ("off");
        auto arrangement = state.getOrCreateArrangementState();
        auto camera = arrangement.getOrCreateCameraState().tree;
        camera.setProperty (CameraState::zoomX, 0.5, nullptr);
        camera.setProperty (CameraState::scrollX, 2048, nullptr);
        arrangement.getOrCreateSnapSettings().setProperty (SnapSettings::quantizeValue, "Quarter", nullptr);
        // Taken after the last edit, and detached, so it records exactly what the file should
        // bring back.
        written = state.tree.createCopy();
    }

    ASSERT_TRUE (file.existsAsFile());
    const auto text = quill::test::readBytes (file);
    EXPECT_TRUE (text.contains ("welcomeWizardFinished=\"1\"")) << text;
    EXPECT_TRUE (text.contains ("\r\n"));

    Noxara again;
    const auto read = again.getNoxState().tree;
    EXPECT_TRUE (read.isEquivalentTo (written)) << read.toXmlString();
    EXPECT_EQ (read.toXmlString(), written.toXmlString());
    // The file holds the flag as the text "1", so the value read back must still convert to true.
    EXPECT_TRUE (static_cast<bool> (read[NoxState::welcomeWizardFinished]));
}

TEST (NoxStateFileTest, UnreadableFileLeavesAnEmptyState)
{
    const auto file = quill::test::getTempFolder().getChildFile ("Noxara").getChildFile ("nox-state.xml");
    // The folder may not exist yet when this test runs alone. A folder that is already there
    // counts as success.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    // The tag is cut off before it closes, so this cannot be parsed as XML.
    ASSERT_TRUE (file.replaceWithText ("<NOX_STATE welcome"));

    Noxara tool;
    EXPECT_EQ (tool.getNoxState().tree.getType(), NoxState::NOX_STATE);
    EXPECT_EQ (tool.getNoxState().tree.getNumProperties(), 0);
    // The state left after the failed load is still usable: its sections are created with their
    // defaults on request.
    EXPECT_EQ (tool.getNoxState().getOrCreateTempoState().tree[NoxTempoState::bpmViewRange].toString(), "0,200");
}
} // namespace
} // namespace nox_state_test
} // namespace
} // namespace nox
