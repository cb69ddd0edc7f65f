#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/editor/KeyEditorWin.h"
#include "products/nox/model/Staff.h"
#include "products/nox/model/StaffMetaData.h"

#include "support/FakeNoxara.h"
#include "support/PeerInput.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace key_editor_win_gui_test
{
namespace
{
struct AppMsgRecorder : legacy::AppMsgListener
{
    void onAppMsg (const legacy::AppMsg& m) override { kinds.push_back (m.kind); }
    std::vector<int> kinds;
};

struct KeyEditorWinTest : ::testing::Test
{
    quill::test::FakeNoxara noxara;
    TrackStyleSvc styles;

    std::unique_ptr<KeyEditorWin> makeWindow()
    {
        return std::make_unique<KeyEditorWin> (noxara, KeyEditorContext (noxara.score, styles));
    }
};

TEST_F (KeyEditorWinTest, AFramelessTransparentAlwaysOnTopWindowOffTheTaskBar)
{
    auto window = makeWindow();
    EXPECT_EQ (window->getName(), "NOX");
    EXPECT_EQ (window->getTitleBarHeight(), 0);
    EXPECT_FALSE (window->isOpaque());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_TRUE (window->getWantsKeyboardFocus());
    EXPECT_FALSE (window->isUsingNativeTitleBar());
    EXPECT_FALSE (window->isDropShadowEnabled());
    EXPECT_EQ (window->getContentComponent(), &window->getHub());

    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr) << "added to the desktop when built";
    const auto flags = peer->getStyleFlags();
    EXPECT_EQ (flags & juce::ComponentPeer::windowAppearsOnTaskbar, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasTitleBar, 0);
    EXPECT_NE (flags & juce::ComponentPeer::windowIsSemiTransparent, 0);
}

TEST_F (KeyEditorWinTest, TheCloseButtonSendsOneCloseMessageAndTheWindowStays)
{
    auto window = makeWindow();
    AppMsgRecorder tool;
    window->addListener (&tool);
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);

    EXPECT_EQ (window->getHub().getBounds(), juce::Rectangle<int> (0, 0, 600, 400)) << "no frame";
    EXPECT_EQ (window->getHub().getCloseButton().getBounds(), juce::Rectangle<int> (570, 0, 30, 30));
    ASSERT_TRUE (quill::test::clickInPeer (*window, { 585, 15 }));
    EXPECT_EQ (tool.kinds, std::vector<int> ({ legacy::AppMsg::closeKeyEditor }));
    EXPECT_TRUE (window->isVisible()) << "the main tool destroys it, not the window itself";

    quill::test::clickInPeer (*window, { 300, 200 });
    EXPECT_EQ (tool.kinds.size(), 1u) << "a click elsewhere sends nothing";
}

TEST_F (KeyEditorWinTest, OpeningTheTempoTrayAsksForTheTempoCurveOnce)
{
    auto tempo = noxara.state.getOrCreateTempoState();
    tempo.setShow (NoxTempoState::Show::showTempo);
    auto window = makeWindow();
    auto& editor = window->getKeyEditor();
    EXPECT_TRUE (editor.isTempoTrayShown());
    EXPECT_EQ (noxara.tempoCurveRequests, 0) << "a tray already open when the window opens is not a change";

    struct Step
    {
        const char* show;
        bool shown;
        int requests;
    };
    const Step steps[] {
        { "", false, 0 },
        { "showTempo", true, 1 },
        { "showTempo", true, 1 },   // the same value again is no change
        { "Tempo", false, 1 },      // a text it does not know hides the tray
        { "showTempo", true, 2 },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.show);
        tempo.tree.setProperty (NoxTempoState::show, s.show, nullptr);
        EXPECT_EQ (editor.isTempoTrayShown(), s.shown);
        EXPECT_EQ (noxara.tempoCurveRequests, s.requests);
    }

    window.reset();
    tempo.tree.setProperty (NoxTempoState::show, "", nullptr);
    tempo.tree.setProperty (NoxTempoState::show, "showTempo", nullptr);
    EXPECT_EQ (noxara.tempoCurveRequests, 2) << "a closed window no longer listens";
}

TEST_F (KeyEditorWinTest, TheLaneChoiceComesFromTheFirstStaffOnly)
{
    noxara.auMod.loadDefaultPref();  // EXP (controller 11) is lane 2

    struct Case
    {
        const char* name;
        const char* firstShowLane;
        int firstControl;   // -1: no key
        const char* secondShowLane;
        bool velocity;
        int automationLane;
    };
    const Case cases[] {
        { "velocity", "Velocity", -1, "Automation", true, 0 },
        { "automation lane of the controller", "Automation", 11, "Velocity", false, 2 },
        { "pitch bend", "Automation", -2, "None", false, 6 },
        { "no configured lane for the controller", "Automation", 3, "None", false, 0 },
        { "controller missing reads 0", "Automation", -1, "None", false, 0 },
        { "none", "None", 11, "Velocity", false, 0 },
        { "unknown text", "velocity", -1, "Velocity", false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        noxara.score.tree.removeAllChildren (nullptr);
        const auto addStaff = [&] (int id, const char* showLane, int control)
        {
            auto meta = noxara.score.getOrCreateStaff (id).getOrCreateChildWithName (StaffMetaData::STAFF_META_DATA, nullptr);
            meta.setProperty (StaffMetaData::showLane, showLane, nullptr);
            if (control != -1)
                meta.setProperty (StaffMetaData::automationLaneControl, control, nullptr);
        };
        addStaff (1, c.firstShowLane, c.firstControl);
        addStaff (2, c.secondShowLane, 1);

        auto window = makeWindow();
        auto& editor = window->getKeyEditor();
        editor.restoreUiState();
        EXPECT_EQ (editor.isVelocityLaneShown(), c.velocity);
        EXPECT_EQ (editor.getActiveAutomationLaneId(), c.automationLane);
    }

    noxara.score.tree.removeAllChildren (nullptr);
    auto window = makeWindow();
    window->getKeyEditor().restoreUiState();
    EXPECT_FALSE (window->getKeyEditor().isVelocityLaneShown());
    EXPECT_EQ (window->getKeyEditor().getActiveAutomationLaneId(), 0) << "a score without staves";
}

TEST_F (KeyEditorWinTest, TheHubPaintsASummaryOfTheScore)
{
    auto& score = noxara.score;
    score.title = "String Quartet No. 1";
    for (int bar = 1; bar <= 12; ++bar)
    {
        score.getOrCreateBar (bar);
        score.setBarLength (bar, 1024);
    }
    const char* names[] { "Violin I", "Violin II", "Viola", "Violoncello" };
    for (int i = 0; i < 4; ++i)
    {
        Staff staff (score.getOrCreateStaff (i + 1));
        staff.tree.setProperty (Staff::name, names[i], nullptr);
        for (int n = 0; n < 3 * (i + 1); ++n)
            staff.addNote (1 + n % 12, 0, 60 + i, 256, Note::Type::written);
    }

    auto window = makeWindow();
    window->setBounds (100, 100, 600, 400);
    window->setVisible (true);
    const auto image = quill::test::paintComponent (*window);
    quill::test::saveArtifact (image, "key-editor-least");

    EXPECT_EQ (quill::test::argbAt (image, 10, 40), KeyEditor::backgroundColour) << "the body below the chrome strip";
    EXPECT_GT (quill::test::countPixelsUnlike (image, { 16, 42, 300, 26 }, juce::Colour (KeyEditorHub::backgroundColour)), 100)
        << "title";
    EXPECT_GT (quill::test::countPixelsUnlike (image, { 16, 90, 300, 80 }, juce::Colour (KeyEditorHub::backgroundColour)), 300)
        << "one row per staff";
}
} // namespace
} // namespace key_editor_win_gui_test
} // namespace
} // namespace nox
