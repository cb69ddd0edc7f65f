// The node panel over a real lane: typing and switching write the node at once, outside
// clicks are heard only after the panel settled, and a submit sends one edit and takes the
// panel away without deleting it under its own handlers.
#include "products/nox/lanes/AuLane.h"
#include "products/nox/lanes/AuLaneTool.h"
#include "products/nox/lanes/NodePanel.h"
#include "products/nox/model/SoundSet.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox::au
{
namespace
{
namespace node_panel_gui_test
{
using quill::test::GestureDriver;
using quill::test::ScoreBuilder;
using nodePanel::NodePanel;

// A lane of four 4/4 bars at 0.25 px per tick, 139 px high, with one node at 2:0 whose tag is
// shown, and its tool.
struct PanelRig
{
    PanelRig (int controlNum, int value, bool notePerformer = false)
    {
        ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
        ScoreBuilder (noxara.getScore()).staff (3, "Violin");
        if (notePerformer)
            noxara.getScore().getOrCreateSoundSet().loadFromName (SoundSet::notePerformerName);
        camera.tree.setProperty (CameraState::zoomX, 0.25, nullptr);
        lane = std::make_unique<AuLane> (Staff (noxara.getScore().getStaff (3)), controlNum,
                                         LaneContext (noxara.getScore(), camera, snap), noxara);
        tool = std::make_unique<AuLaneTool> (*lane, noxara);
        lane->setSize (1024, 139);
        lane->setCurveColor (juce::Colour (0xff5ba036));
        lane->setTool (tool.get());
        lane->setAuLaneTool (tool.get());
        tool->connectToCanvas (*lane);
        node = ScoreBuilder (noxara.getScore()).curve (3, controlNum, { { 2, 0, value } }).tree.getChild (0);
        lane->showTag (Node (node));
    }
    ~PanelRig()
    {
        tool.reset();
        lane.reset();
    }

    NodePanel& open()
    {
        lane->showNodePanel();
        return *lane->getNodePanel();
    }

    // Types as the user would, then lets the field's posted change notices arrive.
    static void type (NodePanel& panel, const juce::String& text)
    {
        panel.getValueEditor().setText (text, true);
        quill::test::pumpMessagesFor (50);
    }

    int value() const { return Node (node).getValue(); }

    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    std::unique_ptr<AuLane> lane;
    std::unique_ptr<AuLaneTool> tool;
    juce::ValueTree node;
};
} // namespace node_panel_gui_test
} // namespace

using namespace node_panel_gui_test;

TEST (NodePanelGuiTest, TypingInASevenBitFieldClampsAndWritesTheNode)
{
    PanelRig rig (7, 64);
    auto& panel = rig.open();
    EXPECT_EQ (panel.getValueEditor().getText(), "64");
    EXPECT_EQ (panel.getValueEditor().getBounds(), juce::Rectangle<int> (10, 30, 30, 25));

    PanelRig::type (panel, "200");
    EXPECT_EQ (panel.getValueEditor().getText(), "127");
    EXPECT_EQ (rig.value(), 127);
    EXPECT_EQ (rig.lane->getTag().getLabel(), "127") << "the lane follows the node";

    PanelRig::type (panel, "");
    EXPECT_EQ (rig.value(), 127) << "an emptied field leaves the node";
    PanelRig::type (panel, "5");
    EXPECT_EQ (rig.value(), 5);
    EXPECT_EQ (panel.getTxtValue(), 5);
    EXPECT_TRUE (rig.noxara.sender.requests.empty()) << "typing sends nothing";
}

TEST (NodePanelGuiTest, TheExtendedScaleTakesSemitones)
{
    PanelRig rig (Curve::pitchBendControlNum, 512, true);
    auto& panel = rig.open();
    auto& field = panel.getValueEditor();
    EXPECT_EQ (field.getText(), "0");
    EXPECT_EQ (field.getBounds(), juce::Rectangle<int> (10, 30, 48, 25));

    for (const auto* halfTyped : { "-", "+", "1.", "-0." })
    {
        PanelRig::type (panel, halfTyped);
        EXPECT_EQ (rig.value(), 512) << halfTyped;
    }
    PanelRig::type (panel, "0.5");
    EXPECT_EQ (rig.value(), 640);
    // The display may take the panel's focus away at any moment under load, and a focus loss
    // rightly tidies the text: only a field that kept its focus shows what typing does.
    if (field.hasKeyboardFocus (false))
        EXPECT_EQ (field.getText(), "0.5") << "not rewritten while typing";
    field.focusLost (juce::Component::focusChangedDirectly);
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (field.getText(), "+0.50");

    PanelRig::type (panel, "-3");
    EXPECT_EQ (rig.value(), 0) << "clamped to -2 semitones";
    PanelRig::type (panel, "1.999");
    EXPECT_EQ (rig.value(), 1023);
}

TEST (NodePanelGuiTest, TheSwitchMakesTheNodeAJumpAtOnce)
{
    PanelRig rig (7, 64);
    auto& panel = rig.open();
    auto& types = panel.getTypeSwitch();
    EXPECT_EQ (types.rampButton.off, 0) << "a ramp node";
    EXPECT_EQ (types.jumpButton.off, 1);

    types.jumpButton.mouseDown (quill::test::makeMouseEvent (types.jumpButton, { 5, 5 }));
    EXPECT_EQ (Node (rig.node).getType(), Node::Type::jump);
    EXPECT_EQ (types.rampButton.off, 1);
    EXPECT_EQ (types.jumpButton.off, 0);

    // The lane now draws a square: its corner is painted where a circle leaves it blank.
    const auto image = quill::test::paintComponent (*rig.lane, juce::Colours::white);
    const auto corner = image.getPixelAt (256 + 2, 133 - 64 - 2);
    EXPECT_GT (corner.getGreen() - corner.getRed(), 60) << "the curve's green at the square's corner";

    types.rampButton.mouseDown (quill::test::makeMouseEvent (types.rampButton, { 5, 5 }));
    EXPECT_EQ (Node (rig.node).getType(), Node::Type::ramp);
}

TEST (NodePanelGuiTest, OutsideClicksCountOnlyAfterHalfASecond)
{
    PanelRig rig (7, 64);
    GestureDriver driver (*rig.lane);
    rig.lane->showTag (Node (rig.node));
    driver.click (rig.lane->getTag().viewBounds().getCentre());
    ASSERT_TRUE (rig.lane->isNodePanelVisible());
    juce::Component::SafePointer<NodePanel> panel (rig.lane->getNodePanel());
    PanelRig::type (*panel, "90");

    driver.click (juce::Point<float> (900.0f, 120.0f));
    EXPECT_TRUE (rig.lane->isNodePanelVisible()) << "a click within 500 ms is not seen";
    EXPECT_TRUE (rig.noxara.sender.requests.empty());

    quill::test::pumpMessagesFor (600);
    driver.press (juce::Point<float> (900.0f, 120.0f));
    EXPECT_FALSE (rig.lane->isNodePanelVisible()) << "a later press outside pre-submits: the panel hides";
    EXPECT_TRUE (rig.noxara.sender.requests.empty());
    EXPECT_FALSE (rig.lane->getTag().isEditing());
    driver.release();

    ASSERT_EQ (rig.noxara.sender.requests.size(), 1u) << "the release outside submits";
    EXPECT_EQ (rig.noxara.sender.requests[0].method, "editCurve");
    EXPECT_EQ (rig.noxara.sender.requests[0].arg["dataStr"].toString(), "7;3;;2,0,90,1;2,0,90,1;;2:0,90,1");
    EXPECT_EQ (rig.lane->getNodePanel(), nullptr);
    EXPECT_EQ (rig.value(), 90);
    EXPECT_EQ (Poser::fromString ("2,0"), Node (rig.node).getPoser()) << "the press and release drew nothing";
    EXPECT_EQ (rig.lane->getCurve().getNumNodes(), 1);
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return panel == nullptr; }, 2000)) << "deleted on a later turn";
}

TEST (NodePanelGuiTest, ReturnSubmitsAndThePanelGoesAfterItsHandlerReturned)
{
    PanelRig rig (10, 64);
    auto& opened = rig.open();
    juce::Component::SafePointer<NodePanel> panel (&opened);
    PanelRig::type (opened, "100");
    opened.getTypeSwitch().jumpButton.mouseDown (quill::test::makeMouseEvent (opened.getTypeSwitch().jumpButton, { 5, 5 }));

    EXPECT_TRUE (opened.getValueEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! rig.noxara.sender.requests.empty(); }, 2000));
    ASSERT_EQ (rig.noxara.sender.requests.size(), 1u);
    EXPECT_EQ (rig.noxara.sender.requests[0].arg["dataStr"].toString(), "10;3;;2,0,100,0;2,0,100,0;;2:0,100,0");
    EXPECT_EQ (rig.lane->getNodePanel(), nullptr);
    EXPECT_FALSE (rig.lane->isNodePanelVisible());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return panel == nullptr; }, 2000));
    EXPECT_EQ (rig.lane->getTag().getLabel(), "+36");
    EXPECT_FALSE (rig.lane->getTag().isEditing());

    // A second opening works as the first. Its submit, run as the panel's own handlers run it,
    // hides the panel and leaves it deaf but alive until that handler has returned.
    auto& again = rig.open();
    EXPECT_TRUE (rig.lane->isNodePanelVisible());
    EXPECT_EQ (again.getValueEditor().getText(), "100");
    juce::Component::SafePointer<NodePanel> second (&again);
    rig.tool->onNodePanelSubmit();
    EXPECT_EQ (rig.noxara.sender.requests.size(), 2u);
    EXPECT_EQ (rig.lane->getNodePanel(), nullptr);
    ASSERT_NE (second, nullptr) << "not deleted under its own handler";
    EXPECT_FALSE (second->isVisible());
    EXPECT_TRUE (second->isRetired());
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return second == nullptr; }, 2000));
}
} // namespace nox::au
