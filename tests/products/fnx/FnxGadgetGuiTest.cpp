// The stem export window: the toggle-all box over the stems, the options drawer's drop-downs,
// the folder buttons through the chooser and the file manager, and its size.
#include "engine/platform/FileChooserService.h"
#include "engine/platform/Opener.h"
#include "products/fnx/FnxGadget.h"
#include "support/GadgetButtonClick.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace fnx
{
namespace
{
namespace fnx_gadget_gui_test
{
using Stem = FnxScoreState::Stem;
using State = ui::CheckBox::State;

// Builds a gadget over two value trees that the test also holds, so a test can click a widget and
// read the tree, or write the tree and read the widget. Requests to open or choose a folder are
// caught by interceptors and recorded, so no dialog or file manager appears.
struct FnxGadgetGuiTest : ::testing::Test
{
    juce::ValueTree optionsTree { FnxState::type };
    juce::ValueTree scoreTree { FnxScoreState::type };
    // Built from scoreTree, so it has to be declared after it. A juce::ValueTree is a handle to
    // shared data, so changes made through either are seen by both.
    FnxScoreState scoreState { scoreTree };
    std::vector<juce::File> opened;
    std::vector<platform::FileChooserService::Request> chooserRequests;
    // Left as a default File, this stands for a cancelled dialog.
    juce::File chooserAnswer;
    std::unique_ptr<FnxGadget> gadget;

    FnxGadgetGuiTest()
    {
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.push_back (f); });
        platform::FileChooserService::setInterceptorForTesting ([this] (const platform::FileChooserService::Request& r) {
            chooserRequests.push_back (r);
            return chooserAnswer;
        });
    }

    ~FnxGadgetGuiTest() override
    {
        // The gadget goes while the interceptors are still in place. They capture this, so they
        // must be cleared before the fixture is gone.
        gadget.reset();
        platform::Opener::setInterceptorForTesting ({});
        platform::FileChooserService::setInterceptorForTesting ({});
    }

    // Sets no selected property, which the stem then reads as selected. The returned tree is the
    // one in the list, so setting a property on it later changes the stem that the gadget shows.
    juce::ValueTree addStem (const juce::String& name)
    {
        auto stems = scoreState.getOrCreateStemList();
        const Stem stem (stems.generateNextStemId(), name);
        stems.appendStem (stem);
        return stem.getTree();
    }

    FnxGadget& open()
    {
        gadget = std::make_unique<FnxGadget> (FnxState (optionsTree), scoreState);
        return *gadget;
    }

    std::vector<bool> selection()
    {
        std::vector<bool> s;
        for (const auto& stem : scoreState.getOrCreateStemList().getTree())
            s.push_back (Stem (stem).isSelected());
        return s;
    }
};
} // namespace fnx_gadget_gui_test

using fnx_gadget_gui_test::FnxGadgetGuiTest;
using fnx_gadget_gui_test::Stem;
using fnx_gadget_gui_test::State;

TEST_F (FnxGadgetGuiTest, TheWindowIsSixHundredTenByTwoHundredEightySix)
{
    auto& g = open();
    EXPECT_EQ (g.getWidth(), 610);
    EXPECT_EQ (g.getHeight(), 286);
    EXPECT_FALSE (g.isDrawerOpen());
}

TEST_F (FnxGadgetGuiTest, ToggleAllFollowsTheStemsAndSetsThemAll)
{
    auto& g = open();
    auto& box = g.getToggleAllBox();
    EXPECT_EQ (box.getState(), State::unchecked);
    box.simulateClick(); // no stems: the box takes the click, and there is nothing to change
    EXPECT_EQ (box.getState(), State::checked);
    EXPECT_TRUE (selection().empty());
    // Back to unchecked, so the checked state after the first stem is added comes from that stem
    // and not from a click.
    box.simulateClick();
    EXPECT_EQ (box.getState(), State::unchecked);

    addStem ("A");
    EXPECT_EQ (box.getState(), State::checked); // a new stem is exported unless unticked
    addStem ("B").setProperty (Stem::selected, false, nullptr);
    addStem ("C");
    // A and C have no selected property and count as ticked, B is explicitly false: two of three
    // gives mixed. A click on a mixed box ticks the rest instead of clearing them.
    EXPECT_EQ (box.getState(), State::mixed);
    box.simulateClick();
    EXPECT_EQ (selection(), (std::vector<bool> { true, true, true }));
    EXPECT_EQ (box.getState(), State::checked);
    box.simulateClick();
    EXPECT_EQ (selection(), (std::vector<bool> { false, false, false }));
    EXPECT_EQ (box.getState(), State::unchecked);

    // A row's own box and a removed stem are followed too.
    g.getStemList().getStemView (0).getCheckBox().simulateClick();
    EXPECT_EQ (box.getState(), State::mixed);
    auto stems = scoreState.getOrCreateStemList();
    // Both calls take index 1: once B is removed, C moves up into its place. What remains is A
    // alone, ticked, so the box goes from mixed to checked.
    stems.removeStem (Stem (stems.getTree().getChild (1)));
    stems.removeStem (Stem (stems.getTree().getChild (1)));
    EXPECT_EQ (box.getState(), State::checked);
}

TEST_F (FnxGadgetGuiTest, MpThreeAsksForABitRateAndKeepsTheBitDepth)
{
    optionsTree.setProperty (FnxState::bitDepth, "24bit", nullptr);
    auto& panel = open().getOptionsPanel();
    EXPECT_EQ (panel.getSecondLabel(), "BIT DEPHT");
    EXPECT_EQ (panel.getBitDepthCombo().getSelectedId(), "24bit");
    EXPECT_EQ (panel.getFormatCombo().getSelectedId(), "Default");
    EXPECT_TRUE (panel.getBitDepthCombo().isVisible());
    EXPECT_FALSE (panel.getBitRateCombo().isVisible());

    struct Case { const char* format; const char* label; bool bitRateShown; };
    // Wav to Aiff is a change of format that must leave the bit depth combo in place, and the
    // second Mp3 checks that the swap works again after going back.
    const Case cases[] { { "Mp3", "BIT RATE", true }, { "Wav", "BIT DEPHT", false }, { "Aiff", "BIT DEPHT", false }, { "Mp3", "BIT RATE", true } };
    for (const auto& c : cases)
    {
        panel.getFormatCombo().onChange (c.format); // what a pick in the list reports
        EXPECT_EQ (optionsTree[FnxState::audioFormat].toString(), c.format);
        EXPECT_EQ (panel.getFormatCombo().getSelectedId(), c.format);
        EXPECT_EQ (panel.getSecondLabel(), c.label) << c.format;
        EXPECT_EQ (panel.getBitRateCombo().isVisible(), c.bitRateShown) << c.format;
        EXPECT_EQ (panel.getBitDepthCombo().isVisible(), ! c.bitRateShown) << c.format;
    }
    // Picking Mp3 hides the bit depth without clearing its stored value. The bit rate has not been
    // stored yet, hence its Default.
    EXPECT_EQ (optionsTree[FnxState::bitDepth].toString(), "24bit");
    EXPECT_EQ (panel.getBitRateCombo().getSelectedId(), "Default");
    panel.getBitRateCombo().onChange ("192kbps");
    EXPECT_EQ (optionsTree[FnxState::bitRate].toString(), "192kbps");
    // Written to the tree with no pick in the panel: the combo has to follow the tree.
    optionsTree.setProperty (FnxState::sampleRate, "48khz", nullptr);
    EXPECT_EQ (panel.getSampleRateCombo().getSelectedId(), "48khz");
}

TEST_F (FnxGadgetGuiTest, ShowOpensOnlyAnExistingFolderAndTheChooserSetsIt)
{
    const auto folder = quill::test::getTempFolder().getChildFile ("fnx-export");
    ASSERT_TRUE (folder.createDirectory());
    auto& g = open();

    // An empty path, one that is not absolute, and an absolute one with no folder behind it. The
    // last stays in the tree after the loop, and the cancelled choice below is compared with it.
    const juce::String missing[] { "", "relative/path", folder.getChildFile ("gone").getFullPathName() };
    for (const auto& path : missing)
    {
        scoreTree.setProperty (FnxScoreState::exportFolder, path, nullptr);
        quill::test::clickGadgetButton (g.getShowButton());
    }
    EXPECT_TRUE (opened.empty());

    // Cancelled: nothing changes; chosen: the folder becomes the export folder and "Show" opens it.
    quill::test::clickGadgetButton (g.getSelectFolderButton());
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return chooserRequests.size() == 1; }));
    // An unchanged path gives no event to wait for, so some time is allowed for a wrong write to
    // arrive.
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (scoreTree[FnxScoreState::exportFolder].toString(), missing[2]);
    EXPECT_EQ (chooserRequests[0].title, "Select output folder...");
    EXPECT_NE (chooserRequests[0].flags & juce::FileBrowserComponent::canSelectDirectories, 0);

    chooserAnswer = folder;
    quill::test::clickGadgetButton (g.getSelectFolderButton());
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return scoreTree[FnxScoreState::exportFolder].toString() == folder.getFullPathName(); }));
    quill::test::clickGadgetButton (g.getShowButton());
    EXPECT_EQ (opened, std::vector<juce::File> { folder });
    folder.deleteRecursively();
}
} // namespace
} // namespace fnx
