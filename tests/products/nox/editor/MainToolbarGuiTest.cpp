// The main toolbar in a window of its own, driven with the mouse: tool switching, the edit
// toolbar's colour, the layout at the key editor's height, and the strip looked at on screen.
#include "products/nox/editor/MainToolbar.h"
#include "products/nox/model/ScoreMetaData.h"
#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace main_toolbar_gui_test
{
using quill::test::argbAt;
using quill::test::FakeNoxara;
using quill::test::GestureDriver;
using quill::test::paintComponent;

// The key editor state of the fake tool's score, its active tool set before the toolbar is
// built, and the toolbar at the key editor's height.
struct Rig
{
    explicit Rig (const juce::String& storedTool = "Pointer")
    {
        keyEditorState.tree.setProperty (KeyEditorState::activeTool, storedTool, nullptr);
        toolbar = std::make_unique<MainToolbar> (keyEditorState, noxara.transport, noxara);
        toolbar->setSize (700, 30);
    }

    juce::String activeTool() const { return keyEditorState.tree[KeyEditorState::activeTool].toString(); }
    EditToolbar& edit() { return toolbar->getEditToolbar(); }
    std::array<int, 2> selected() { return { edit().getPointerButton().selected, edit().getPhantomButton().selected }; }
    // The edit toolbar's own background, between the tool buttons and the snap toolbar.
    juce::uint32 background() { return argbAt (paintComponent (*toolbar), 100, 15); }

    FakeNoxara noxara;
    KeyEditorState keyEditorState = noxara.score.getOrCreateScoreMetaData().getOrCreateKeyEditorState();
    std::unique_ptr<MainToolbar> toolbar;
};

const auto greyBackground = juce::Colour (EditToolbar::pointerColour).darker (0.6f).getARGB();
const auto greenBackground = juce::Colour (EditToolbar::phantomColour).darker (0.6f).getARGB();

TEST (MainToolbarGuiTest, TheEditorOpensWithThePointerWhateverTheScoreHeld)
{
    for (const auto* stored : { "Phantom", "Pointer", "Eraser" })
    {
        Rig rig (stored);
        EXPECT_EQ (rig.activeTool(), "Pointer") << stored;
        EXPECT_EQ (rig.selected(), (std::array<int, 2> { 1, 0 })) << stored;
        EXPECT_EQ (rig.background(), greyBackground) << stored;
    }
}

// Any mouse button on a tool button switches the tool; the background follows, and so does a
// change written by anyone else, an unknown text reading as the pointer.
TEST (MainToolbarGuiTest, ToolButtonsSwitchTheActiveToolAndTheBackgroundFollows)
{
    Rig rig;
    GestureDriver driver (*rig.toolbar);
    const juce::Point<float> pointer { 19, 15 }, phantom { 55, 15 };

    driver.click (phantom);
    EXPECT_EQ (rig.activeTool(), "Phantom");
    EXPECT_EQ (rig.selected(), (std::array<int, 2> { 0, 1 }));
    EXPECT_EQ (rig.background(), greenBackground);

    driver.rightClick (pointer);
    EXPECT_EQ (rig.activeTool(), "Pointer");
    EXPECT_EQ (rig.selected(), (std::array<int, 2> { 1, 0 }));
    EXPECT_EQ (rig.background(), greyBackground);

    driver.click (phantom);
    rig.keyEditorState.tree.setProperty (KeyEditorState::activeTool, "Eraser", nullptr);
    EXPECT_EQ (rig.selected(), (std::array<int, 2> { 1, 0 })) << "an unknown tool reads as the pointer";
    EXPECT_EQ (rig.background(), greyBackground);

    rig.keyEditorState.tree.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);
    EXPECT_EQ (rig.selected(), (std::array<int, 2> { 0, 1 })) << "a change by another writer";
    // The same name on another tree (a snap settings child) is not the active tool.
    rig.keyEditorState.getOrCreateSnapSettings().setProperty (KeyEditorState::activeTool, "Pointer", nullptr);
    EXPECT_EQ (rig.selected(), (std::array<int, 2> { 0, 1 }));
}

// The selected button is lit in its tool's colour, the other grey with a light top edge.
TEST (MainToolbarGuiTest, ButtonsPaintTheirToolsColourWhenSelected)
{
    Rig rig;
    rig.keyEditorState.tree.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);
    const auto image = paintComponent (*rig.toolbar);

    // Left of the icons, which are centred at the buttons' height.
    EXPECT_EQ (argbAt (image, 38 + 3, 22), EditToolbar::phantomColour) << "the selected phantom button";
    EXPECT_EQ (argbAt (image, 2 + 3, 22), 0xff575756u) << "the unselected pointer button";
    EXPECT_EQ (argbAt (image, 2 + 10, 3), juce::Colour (0xff575756).brighter (0.6f).getARGB()) << "its highlight line";
    EXPECT_EQ (argbAt (image, 38 + 10, 3), EditToolbar::phantomColour) << "no highlight while selected";
}

TEST (MainToolbarGuiTest, LayoutAtTheKeyEditorsHeight)
{
    Rig rig;
    auto& edit = rig.edit();
    auto& transport = rig.toolbar->getTransportBar();

    EXPECT_EQ (edit.getBounds(), juce::Rectangle<int> (0, 0, 240, 30));
    EXPECT_EQ (edit.getPointerButton().getBounds(), juce::Rectangle<int> (2, 2, 34, 26));
    EXPECT_EQ (edit.getPhantomButton().getBounds(), juce::Rectangle<int> (38, 2, 34, 26));
    EXPECT_EQ (edit.getSnapToolbar().getBounds(), juce::Rectangle<int> (122, 0, 120, 30));
    EXPECT_EQ (edit.getSnapToolbar().getSnapSettingsWidget().getBounds(), juce::Rectangle<int> (2, 2, 116, 26));
    EXPECT_EQ (transport.getBounds(), juce::Rectangle<int> (242, 0, 458, 30));
    EXPECT_EQ (transport.getPlayButton().getX(), 0);
    EXPECT_EQ (transport.getPoserDisplay().getX(), 42);
    EXPECT_EQ (transport.getTimeDisplay().getX(), 154);
    EXPECT_EQ (transport.getTempoDisplay().getX(), 266);

    // The main toolbar's grey shows right of the transport bar's last display.
    EXPECT_EQ (argbAt (paintComponent (*rig.toolbar), 650, 15), MainToolbar::backgroundColour);
}

// The snap toolbar edits the key editor state's own snap settings.
TEST (MainToolbarGuiTest, SnapToolbarShowsTheKeyEditorsSnapSettings)
{
    Rig rig;
    auto snap = rig.keyEditorState.getOrCreateSnapSettings();
    auto& widget = rig.edit().getSnapToolbar().getSnapSettingsWidget();
    EXPECT_EQ (widget.getComboResolution().getSelectedId(), "off") << "the key editor's default: off at sixteenths";

    snap.setProperty (SnapSettings::enabled, true, nullptr);
    snap.setProperty (SnapSettings::quantizeValue, "Eighth@3:2", nullptr);
    EXPECT_EQ (widget.getComboResolution().getSelectedId(), "128");
    EXPECT_EQ (widget.getComboTuplet().getSelectedId(), "3:2");
}

// The strip in four states on screen, one under the other, saved as toolbar.png: the pointer
// with the host stopped and nothing reported, the phantom tool with snapping off, then playing
// with each tool.
TEST (MainToolbarGuiTest, ToolbarOnScreen)
{
    Rig rig;
    quill::test::ScoreBuilder (rig.noxara.score).bars (12, 4, 4);
    rig.noxara.score.getOrCreateTempoCurve().setStartLevel (92.26f);
    auto& transport = rig.noxara.transport.tree;
    auto snap = rig.keyEditorState.getOrCreateSnapSettings();

    rig.toolbar->setTopLeftPosition (40, 40);
    rig.toolbar->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    rig.toolbar->setVisible (true);

    const std::function<void()> states[] {
        [&] {},
        [&] {
            rig.keyEditorState.tree.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);
            snap.setProperty (SnapSettings::enabled, false, nullptr);
            transport.setProperty (Transport::playStatus, Transport::stopped, nullptr);
            transport.setProperty (Transport::playLinePoser, "1,0", nullptr);
            transport.setProperty (Transport::playLineMeter, "4/4", nullptr);
            transport.setProperty (Transport::timeMillis, 0, nullptr);
        },
        [&] {
            rig.keyEditorState.tree.setProperty (KeyEditorState::activeTool, "Pointer", nullptr);
            snap.setProperty (SnapSettings::enabled, true, nullptr);
            snap.setProperty (SnapSettings::quantizeValue, "Eighth@3:2", nullptr);
            transport.setProperty (Transport::playStatus, Transport::playing, nullptr);
            transport.setProperty (Transport::playLinePoser, "7,300", nullptr);
            transport.setProperty (Transport::timeMillis, 61'234, nullptr);
        },
        [&] {
            rig.keyEditorState.tree.setProperty (KeyEditorState::activeTool, "Phantom", nullptr);
            transport.setProperty (Transport::playLinePoser, "42,900", nullptr);
            transport.setProperty (Transport::timeMillis, 6'000'000, nullptr);
        },
    };

    juce::Image sheet (juce::Image::RGB, 700, 4 * 34, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colours::white);
        for (int i = 0; i < 4; ++i)
        {
            states[i]();

            // What the screen shows once the window has painted: the edit toolbar's colour and
            // the play button's.
            const auto background = i % 2 == 1 ? greenBackground : greyBackground;
            const auto play = i >= 2 ? PlayButton::playingColour : PlayButton::stoppedColour;
            juce::Image shot;
            const auto shown = quill::test::pumpMessagesUntil ([&] {
                shot = quill::test::captureScreen (rig.toolbar->getScreenBounds());
                return shot.isValid() && shot.getPixelAt (100, 15).getARGB() == background
                       && shot.getPixelAt (242 + 10, 22).getARGB() == play;
            }, 5000);
            EXPECT_TRUE (shown) << i;
            ASSERT_TRUE (shot.isValid());
            g.drawImageAt (shot, 0, i * 34);
        }
    }
    quill::test::saveArtifact (sheet, "toolbar");
    rig.toolbar->removeFromDesktop();
}
} // namespace main_toolbar_gui_test
} // namespace
} // namespace nox
