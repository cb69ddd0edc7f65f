// The ruler driven with the mouse through its own window: what a press hits, scrubbing, zoom
// drags, the play-from preview and the cursor, and dragging hit-point labels.
#include "products/nox/core/TransportMgr.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/editor/Ruler.h"
#include "products/nox/editor/RulerTool.h"
#include "products/nox/model/Bar.h"
#include "products/nox/tempo/HitPointLabelElem.h"

#include "engine/product/Product.h"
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
namespace ruler_gui_test
{
using quill::test::GestureDriver;
using Status = HitPointLabelElem::MouseStatus;
using ruler::PlayFromBtnElem;
using ruler::Ruler;
using ruler::RulerTool;

class RulerTestProduct : public Product
{
public:
    juce::String getCode() const override { return "RLT"; }
    juce::String getInternalName() const override { return "RulerTest"; }
    juce::String getDisplayName() const override { return "RulerTest"; }
};

// The main tool with a transport manager of its own; stop repetitions are never run.
class RulerNoxara : public quill::test::FakeNoxara
{
public:
    TransportMgr* getTransportMgr() override { return withTransportMgr ? &transportMgr : nullptr; }

    // Requests of one method, as their data strings.
    juce::StringArray dataStrings (juce::StringRef method) const
    {
        juce::StringArray texts;
        for (const auto& request : sender.withMethod (method))
            texts.add (request.arg["dataStr"].toString());
        return texts;
    }

    RulerTestProduct product;
    TransportMgr transportMgr { sender, transport, product, [] (int, std::function<void()>) {} };
    bool withTransportMgr = true;
};

struct ZoomMessages : ruler::RulerMsgListener
{
    void onMessage (const ruler::RulerMsg& message) override { received.push_back (message); }
    std::vector<ruler::RulerMsg> received;
};

// Bars 1 (4/4, ticks 0-1024), 2 (6/8, 1024-1792), 3 and 4 (4/4, to 3840) at 0.1 px per tick:
// the score ends at view x 384 of a ruler 500 px wide.
struct Rig
{
    Rig()
    {
        quill::test::ScoreBuilder b (noxara.getScore());
        b.bar (4, 4).bar (6, 8).bars (2, 4, 4);
        camera.tree.setProperty (CameraState::zoomX, 0.1, nullptr);
        ruler.setSize (500, 40);
        ruler.addListener (&zoom);
    }

    // Hit points 0 "Intro" at bar 2 (view x 102.4) and 1 "Verse" at bar 3 (x 179.2).
    void addHitPoints()
    {
        quill::test::ScoreBuilder b (noxara.getScore());
        b.hitPoint (0, 2, 0, "Intro");
        b.hitPoint (1, 3, 0, "Verse");
    }

    HitPointLabelElem& label (size_t index) { return *ruler.getLabels().at (index); }
    RulerTool& tool() { return ruler.getTool(); }

    RulerNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    ruler::Ruler ruler { noxara.transport, LaneContext (noxara.getScore(), camera, snap), noxara };
    ZoomMessages zoom;
};

// Where a press lands, in order of precedence: the play-from button before a label lying under
// it, a label before the stripes, and the stripes split between y 19 and y 20.
TEST (RulerGuiTest, WhatAPressHits)
{
    struct Case
    {
        const char* what;
        juce::Point<float> at;
        int keys;
        int dragModeWhilePressed;
        juce::StringArray methods;
        Status introWhilePressed;
    };
    // The play-from button is at bar 2 (x 102.4 to 120.4, y 21 to 39), over "Intro". Positions
    // go through screen coordinates as floats, so edges are probed half a pixel inside.
    const Case cases[] = {
        { "the button over a label", { 110, 30 }, 0, RulerTool::none, { "transport" }, Status::hovered },
        { "the button's top left pixel", { 102.5f, 21 }, 0, RulerTool::none, { "transport" }, Status::idle },
        { "the label right of the button", { 125, 30 }, 0, RulerTool::none, {}, Status::pressed },
        { "just right of the button, above the label", { 120.5f, 24 }, 0, RulerTool::scrub, { "setPlayLinePos" }, Status::idle },
        { "y 19 zooms", { 50, 19 }, 0, RulerTool::zoomDrag, {}, Status::idle },
        { "y 19 zooms with Shift too", { 50, 19 }, GestureDriver::shift, RulerTool::zoomDrag, {}, Status::idle },
        { "y 20 scrubs", { 50, 20 }, 0, RulerTool::scrub, { "setPlayLinePos" }, Status::idle },
        { "y 20 with Shift adds a hit point", { 50, 20 }, GestureDriver::shift, RulerTool::addHitPoint, { "addHitPoint" }, Status::idle },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        rig.addHitPoints();
        rig.noxara.transport.setPlayFromPoser (Poser (2, 0));
        GestureDriver driver (rig.ruler);

        driver.press (c.at, c.keys);
        EXPECT_EQ (rig.tool().getDragMode(), c.dragModeWhilePressed);
        EXPECT_EQ (rig.label (0).getMouseStatus(), c.introWhilePressed);
        driver.release();
        EXPECT_EQ (rig.tool().getDragMode(), RulerTool::none);
        EXPECT_NE (rig.label (0).getMouseStatus(), Status::pressed);

        auto methods = rig.noxara.sender.methods();
        methods.removeString ("updatePlaybackLinePosition");
        EXPECT_EQ (methods, c.methods);
        EXPECT_TRUE (rig.zoom.received.empty()) << "a press alone asks for no zoom";
    }
}

// The button plays from its place and stops while playing; without a transport manager it
// does nothing, and neither does a click in the lower stripe.
TEST (RulerGuiTest, PlayFromButton)
{
    Rig rig;
    rig.noxara.transport.setPlayFromPoser (Poser (2, 0));
    GestureDriver driver (rig.ruler);
    auto& button = rig.ruler.getPlayFromBtn();
    EXPECT_EQ (button.viewBounds(), juce::Rectangle<float> (102.4f, 21, 18, 18));

    driver.click ({ 110, 30 });
    ASSERT_EQ (rig.noxara.sender.transportActions(), juce::StringArray ("PlayFrom"));
    EXPECT_EQ (rig.noxara.sender.withMethod ("transport")[0].arg["barId"].toString(), "2");
    EXPECT_TRUE (rig.noxara.transport.isPlaying());
    EXPECT_TRUE (button.showsPlaying());

    driver.click ({ 110, 30 });
    EXPECT_EQ (rig.noxara.sender.transportActions(), juce::StringArray ("PlayFrom", "Stop"));
    EXPECT_FALSE (button.showsPlaying());

    // A play-from place whose bar is gone puts the button at the start of the score.
    rig.noxara.transport.setPlayFromPoser (Poser (9, 0));
    EXPECT_EQ (button.viewBounds().getX(), 0.0f);
    rig.noxara.transport.tree.removeProperty (Transport::playFromPoser, nullptr);
    EXPECT_EQ (button.viewBounds().getX(), 0.0f);

    rig.noxara.withTransportMgr = false;
    const auto sent = rig.noxara.sender.requests.size();
    driver.click ({ 5, 30 });
    driver.click ({ 250, 30 });
    EXPECT_EQ (rig.noxara.sender.requests.size(), sent);
}

// A click in the lower stripe moves the play line to the beat under the mouse (Ctrl: the exact
// tick), but only strictly before the end of the score.
TEST (RulerGuiTest, Scrubbing)
{
    struct Case
    {
        const char* what;
        float x;
        int keys;
        const char* sent; // "" when nothing is sent
    };
    const Case cases[] = {
        { "4/4 rounds down to the quarter", 50.0f, 0, "1,256" },
        { "6/8 rounds down to the eighth", 122.4f, 0, "2,128" },
        { "6/8 with Ctrl keeps the tick", 122.4f, GestureDriver::ctrl, "2,200" },
        { "on a beat", 128.0f, 0, "2,256" },
        { "one tick before the end", 383.9f, GestureDriver::ctrl, "4,1023" },
        { "one tick before the end, snapped", 383.9f, 0, "4,768" },
        { "the end of the score", 384.0f, 0, "" },
        { "the end of the score with Ctrl", 384.0f, GestureDriver::ctrl, "" },
        { "past the end", 450.0f, 0, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        GestureDriver driver (rig.ruler);
        driver.click ({ c.x, 30 }, c.keys);

        const auto sent = rig.noxara.dataStrings ("setPlayLinePos");
        if (juce::String (c.sent).isEmpty())
        {
            EXPECT_TRUE (sent.isEmpty()) << sent.joinIntoString (" ");
            continue;
        }

        EXPECT_EQ (sent, juce::StringArray (c.sent));
        EXPECT_EQ (rig.noxara.transport.getPlayLinePoser().toString(), c.sent);
        EXPECT_EQ (rig.noxara.transport.getPlayFromPoser().toString(), c.sent);
    }
}

// Dragging the upper stripe asks for zoom at press + pixels down / 200, anchored at the press.
TEST (RulerGuiTest, ZoomDrags)
{
    struct Case
    {
        const char* what;
        std::initializer_list<juce::Point<float>> through;
        float zoom;
    };
    const Case cases[] = {
        { "200 px down", { { 130, 60 }, { 160, 210 } }, 1.15625f },
        { "100 px up", { { 80, -40 }, { 100, -90 } }, -0.34375f },
        { "sideways only", { { 300, 10 } }, 0.15625f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        rig.camera.tree.removeProperty (CameraState::zoomX, nullptr);
        rig.camera.tree.setProperty (CameraState::scrollX, 512, nullptr);
        GestureDriver driver (rig.ruler);
        driver.drag ({ 100, 10 }, c.through);

        ASSERT_EQ (rig.zoom.received.size(), c.through.size());
        const auto& last = rig.zoom.received.back();
        EXPECT_FLOAT_EQ (last.zoom, c.zoom);
        EXPECT_FLOAT_EQ (last.viewX, 100.0f);
        EXPECT_FLOAT_EQ (last.docX, 100.0f / 0.15625f + 512.0f);
        EXPECT_EQ (last.ignore, 0);
        EXPECT_FALSE (rig.camera.tree.hasProperty (CameraState::zoomX)) << "the ruler leaves the zoom to the editor";
    }
}

// The preview shows where a click would move the play line, only over the lower stripe without
// Shift or Ctrl and before the end; the hit pointer shows only with Shift below y 20.
TEST (RulerGuiTest, PreviewAndCursor)
{
    struct Case
    {
        const char* what;
        juce::Point<float> at;
        int keys;
        const char* preview; // "" when hidden
        cursors::Type cursor;
    };
    const Case cases[] = {
        { "lower stripe", { 50, 30 }, 0, "1,256", cursors::normal },
        { "y 21", { 50, 21 }, 0, "1,256", cursors::normal },
        { "y 20", { 50, 20 }, 0, "", cursors::normal },
        { "upper stripe", { 50, 5 }, 0, "", cursors::normal },
        { "Shift", { 50, 30 }, GestureDriver::shift, "", cursors::hitPointer },
        { "Shift at y 21", { 50, 21 }, GestureDriver::shift, "", cursors::hitPointer },
        { "Shift at y 20", { 50, 20 }, GestureDriver::shift, "", cursors::normal },
        { "Ctrl", { 50, 30 }, GestureDriver::ctrl, "", cursors::normal },
        { "6/8 bar", { 122.4f, 30 }, 0, "2,128", cursors::normal },
        { "past the end", { 400, 30 }, 0, "", cursors::normal },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        GestureDriver driver (rig.ruler);
        driver.move (c.at, c.keys);

        auto& button = rig.ruler.getPlayFromBtn();
        EXPECT_EQ (button.isPreviewVisible() ? button.getPreviewPoser().toString() : juce::String(), c.preview);
        EXPECT_EQ (rig.tool().getCursorType(), c.cursor);
        EXPECT_EQ (rig.ruler.getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NormalCursor),
                   c.cursor == cursors::normal);
    }

    // Shift pressed and let go while the mouse rests changes the cursor.
    Rig rig;
    GestureDriver driver (rig.ruler);
    driver.move ({ 50, 30 });
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    rig.ruler.modifierKeysChanged (juce::ModifierKeys::currentModifiers);
    EXPECT_EQ (rig.tool().getCursorType(), cursors::hitPointer);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    rig.ruler.modifierKeysChanged (juce::ModifierKeys::currentModifiers);
    EXPECT_EQ (rig.tool().getCursorType(), cursors::normal);

    // No preview drawn at the play-from place itself: the ruler paints as without a preview.
    rig.noxara.transport.setPlayFromPoser (Poser (1, 256));
    driver.move ({ 50, 30 });
    ASSERT_TRUE (rig.ruler.getPlayFromBtn().isPreviewVisible());
    const auto atPlayFrom = quill::test::paintComponent (rig.ruler);
    driver.move ({ 76, 30 });
    ASSERT_EQ (rig.ruler.getPlayFromBtn().getPreviewPoser(), Poser (1, 512));
    const auto elsewhere = quill::test::paintComponent (rig.ruler);
    rig.ruler.getPlayFromBtn().hidePreview();
    const auto hidden = quill::test::paintComponent (rig.ruler);
    int differences = 0, differencesElsewhere = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 500; ++x)
        {
            differences += atPlayFrom.getPixelAt (x, y) != hidden.getPixelAt (x, y) ? 1 : 0;
            differencesElsewhere += elsewhere.getPixelAt (x, y) != hidden.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_EQ (differences, 0);
    EXPECT_GT (differencesElsewhere, 20) << "the preview's outline elsewhere";

    // Leaving the ruler hides the preview and the labels' hover.
    rig.addHitPoints();
    driver.move ({ 110, 30 });
    ASSERT_EQ (rig.label (0).getMouseStatus(), Status::hovered);
    EXPECT_EQ (rig.label (1).getMouseStatus(), Status::idle);
    driver.move ({ 110, 60 });
    EXPECT_FALSE (rig.ruler.getPlayFromBtn().isPreviewVisible());
    EXPECT_EQ (rig.label (0).getMouseStatus(), Status::idle);
}

// Labels drag only once their form is open; a release sends the move as one "editHitPoint".
TEST (RulerGuiTest, DraggingLabels)
{
    struct Case
    {
        const char* what;
        size_t label;       // 0 "Intro" at x 102.4, 1 "Verse" at x 179.2, 2 pending at x 281.6
        bool openFirst;
        float dx;
        juce::StringArray sent;
        juce::String placeAfter;
        bool openAfter;
        bool formAfter; // an open label's form went with the press outside it
    };
    const Case cases[] = {
        { "an unopened label stays and opens", 0, false, 50.0f, {}, "2,0", true, true },
        { "an open label moves", 0, true, 50.0f, { "0;Intro;2,500" }, "2,500", true, false },
        { "an open label moves into the next bar", 1, true, 110.0f, { "1;Verse;4,76" }, "4,76", true, false },
        { "an open label clicked without a drag", 0, true, 0.0f, {}, "2,0", true, false },
        { "released left of the score", 0, true, -150.0f, {}, "2,0", true, false },
        { "a pending label stays", 2, false, 50.0f, {}, "4,0", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        rig.addHitPoints();
        rig.ruler.addNewHitPoint (Poser (4, 0));
        auto& label = rig.label (c.label);
        ASSERT_EQ (label.isPending(), c.label == 2);
        if (c.openFirst)
            label.onClick (label);

        GestureDriver driver (rig.ruler);
        const auto startX = label.getViewX();
        const auto grip = juce::Point<float> (startX + 10.0f, 34.0f);
        driver.press (grip);
        ASSERT_EQ (label.getMouseStatus(), Status::pressed);
        driver.dragTo (grip.translated (c.dx, 0.0f));

        const auto moves = c.openFirst && c.dx != 0.0f;
        EXPECT_EQ (label.getMouseStatus(), moves ? Status::dragged : Status::pressed);
        EXPECT_FLOAT_EQ (label.viewBounds().getX(), moves ? startX + c.dx : startX);

        driver.release();
        EXPECT_EQ (rig.noxara.dataStrings ("editHitPoint"), c.sent);
        EXPECT_EQ (label.getMouseStatus(), Status::idle);
        EXPECT_EQ (label.getHitPoint()->getPoser().toString(), c.placeAfter);
        EXPECT_EQ (label.isOpen(), c.openAfter);
        EXPECT_EQ (label.getForm() != nullptr, c.formAfter);
    }
    quill::test::pumpMessagesFor (30);
}

// The first click opens the label with its form, the next one takes the form away (a press
// outside it), the third shows it again, and so on; a drag moves the label without the form.
TEST (RulerGuiTest, ClicksOnALabelShowAndTakeAwayItsFormInTurn)
{
    Rig rig;
    rig.addHitPoints();
    auto& label = rig.label (1);
    GestureDriver driver (rig.ruler);
    const juce::Point<float> grip (label.getViewX() + 10.0f, 34.0f);

    std::vector<bool> formShown;
    for (int click = 0; click < 5; ++click)
    {
        driver.click (grip);
        formShown.push_back (label.getForm() != nullptr);
        EXPECT_TRUE (label.isOpen());
    }
    EXPECT_EQ (formShown, std::vector<bool> ({ true, false, true, false, true }));

    driver.click ({ 450.0f, 34.0f }); // the form goes, the label stays open
    ASSERT_EQ (label.getForm(), nullptr);
    driver.drag (grip, { grip.translated (30.0f, 0.0f) });
    EXPECT_EQ (rig.noxara.dataStrings ("editHitPoint"), juce::StringArray ("1;Verse;3,300"));
    EXPECT_EQ (label.getForm(), nullptr);
    quill::test::pumpMessagesFor (30);
}

// The host's answer to the move replaces the list; the labels follow it.
TEST (RulerGuiTest, TheMoveReplyReloadsTheLabels)
{
    Rig rig;
    rig.addHitPoints();
    rig.label (0).onClick (rig.label (0));
    GestureDriver driver (rig.ruler);
    driver.drag ({ 112, 34 }, { { 162, 34 } });
    ASSERT_EQ (rig.noxara.dataStrings ("editHitPoint"), juce::StringArray ("0;Intro;2,500"));

    rig.noxara.sender.replyWithJson (0, R"({"hitPointList": [
        {"id": 0, "bar": 2, "position": 512, "time": 2000, "label": "Intro"},
        {"id": 1, "bar": 3, "position": 0, "time": 3000, "label": "Verse"}]})");
    ASSERT_EQ (rig.ruler.getLabels().size(), 2u);
    EXPECT_EQ (rig.label (0).getHitPoint()->getPoser(), Poser (2, 512));
    EXPECT_FLOAT_EQ (rig.label (0).getViewX(), 153.6f);
    quill::test::pumpMessagesFor (30);
}

// A reply that rebuilds every label while one is dragged (an earlier add's answer here) ends
// the gesture quietly: nothing is sent and the new labels are left alone.
TEST (RulerGuiTest, ARebuildDuringALabelDragEndsItQuietly)
{
    for (const bool dragAfterRebuild : { true, false })
    {
        SCOPED_TRACE (dragAfterRebuild ? "dragged after the rebuild" : "released right after it");
        Rig rig;
        rig.addHitPoints();
        rig.ruler.addNewHitPoint (Poser (4, 0));
        rig.label (0).onClick (rig.label (0));
        GestureDriver driver (rig.ruler);

        driver.press ({ 112, 34 });
        driver.dragTo ({ 140, 34 });
        ASSERT_EQ (rig.label (0).getMouseStatus(), Status::dragged);

        rig.noxara.sender.replyWithJson (0, R"({"hitPointList": [
            {"id": 0, "bar": 2, "position": 0, "time": 2000, "label": "Intro"},
            {"id": 1, "bar": 3, "position": 0, "time": 3000, "label": "Verse"},
            {"id": 2, "bar": 4, "position": 0, "time": 4000, "label": "New hit point"}], "addedId": 2})");
        ASSERT_EQ (rig.ruler.getLabels().size(), 3u);

        if (dragAfterRebuild)
            driver.dragTo ({ 170, 34 });
        driver.release();

        EXPECT_TRUE (rig.noxara.dataStrings ("editHitPoint").isEmpty());
        for (const auto& label : rig.ruler.getLabels())
            EXPECT_NE (label->getMouseStatus(), Status::dragged);
        EXPECT_EQ (rig.label (0).getHitPoint()->getPoser(), Poser (2, 0));
        EXPECT_TRUE (rig.label (2).isOpen()) << "the added point opened, as the reply asked";
        EXPECT_FALSE (rig.label (0).isOpen());
        EXPECT_EQ (rig.tool().findPressedLabel(), nullptr);
    }
    quill::test::pumpMessagesFor (30);
}

TEST (RulerGuiTest, Painting)
{
    // Without bars: no background, no bar lines, no beat ticks right of the button; only the
    // bottom line.
    {
        quill::test::FakeNoxara noxara;
        CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
        Ruler empty (noxara.transport, LaneContext (noxara.getScore(), camera, SnapSettings (juce::ValueTree (SnapSettings::SNAP_SETTINGS))), noxara);
        empty.setSize (300, 40);
        const auto image = quill::test::paintComponent (empty);
        EXPECT_EQ (quill::test::countPixelsUnlike (image, { 21, 0, 279, 39 }, juce::Colours::transparentBlack), 0);
        EXPECT_EQ (quill::test::argbAt (image, 150, 39), 0xff000000u);
    }

    Rig rig;
    auto& score = rig.noxara.getScore();
    score.tree.setProperty (Score::activeRegion, "2,0|4,1024", nullptr);
    rig.camera.tree.setProperty (CameraState::scrollX, 1024 + 768, nullptr); // bar 3 at x 0
    const auto image = quill::test::paintComponent (rig.ruler);

    EXPECT_EQ (quill::test::argbAt (image, 150, 10), Ruler::backgroundColour) << "inside the score";
    EXPECT_EQ (quill::test::argbAt (image, 250, 10), 0u) << "past its end (x 204.8)";
    EXPECT_EQ (quill::test::argbAt (image, 102, 10), 0xff646464u) << "bar 4's line";
    EXPECT_EQ (quill::test::argbAt (image, 128, 35), 0xff666666u) << "a beat tick in the ranger";
    EXPECT_EQ (quill::test::argbAt (image, 128, 31), Ruler::rangerColour) << "above the tick";
    EXPECT_EQ (quill::test::argbAt (image, 150, 39), 0xff000000u);
    // Bar numbers: white text right of bar 4's line (its number is 0 here).
    EXPECT_GT (quill::test::countPixels (image, { 104, 2, 30, 18 }, [] (juce::Colour c) { return c.getBrightness() > 0.8f; }), 3);
}

// The ruler as a person sees it, saved as ruler.png: stopped with the preview and an open label;
// playing; hovered and pending labels.
TEST (RulerGuiTest, Screenshot)
{
    Rig rig;
    auto& score = rig.noxara.getScore();
    quill::test::ScoreBuilder b (score);
    b.staff (1, "Violin I");
    b.staff (2, "Violin II");
    b.staff (3, "Viola");
    b.staff (4, "Cello");
    int number = 41;
    for (auto bar : score.getBarList())
        bar.setProperty (Bar::extNumber, number++, nullptr);
    score.tree.setProperty (Score::activeRegion, "2,0|4,1024", nullptr);
    rig.camera.tree.setProperty (CameraState::zoomX, 0.2, nullptr);
    rig.ruler.setSize (820, 40);
    b.hitPoint (0, 1, 256, "Door's slam");
    b.hitPoint (1, 2, 512, "Cue B");
    b.hitPoint (2, 3, 512, "A long hit point label that does not fit");
    rig.ruler.addNewHitPoint (Poser (4, 512));
    rig.label (1).onClick (rig.label (1));
    rig.noxara.transport.setPlayFromPoser (Poser (2, 0));

    GestureDriver driver (rig.ruler);
    driver.move ({ 400, 24 });
    ASSERT_TRUE (rig.ruler.getPlayFromBtn().isPreviewVisible());
    const auto background = juce::Colour (0xff333333);
    const auto stopped = quill::test::paintComponent (rig.ruler, background);

    driver.move ({ 470, 34 });
    ASSERT_EQ (rig.label (2).getMouseStatus(), Status::hovered);
    rig.noxara.transport.tree.setProperty (Transport::playStatus, Transport::playing, nullptr);
    const auto playing = quill::test::paintComponent (rig.ruler, background);

    juce::Image sheet (juce::Image::ARGB, 820, 90, true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colours::white);
        g.drawImageAt (stopped, 0, 0);
        g.drawImageAt (playing, 0, 50);
    }
    quill::test::saveArtifact (sheet, "ruler");

    // The button: green disc with the play triangle while stopped, red disc and square while playing.
    const auto buttonX = juce::roundToInt (rig.ruler.getPlayFromBtn().viewBounds().getX());
    EXPECT_EQ (quill::test::argbAt (stopped, buttonX + 4, 30), PlayFromBtnElem::playDiscColour);
    EXPECT_EQ (quill::test::argbAt (stopped, buttonX + 8, 30), 0xffffffffu);
    EXPECT_EQ (quill::test::argbAt (playing, buttonX + 4, 30), PlayFromBtnElem::stopDiscColour);
    EXPECT_EQ (quill::test::argbAt (playing, buttonX + 9, 30), 0xffffffffu);
    EXPECT_EQ (quill::test::argbAt (playing, buttonX + 9, 25), PlayFromBtnElem::stopDiscColour);
    quill::test::pumpMessagesFor (30);
}
} // namespace ruler_gui_test
} // namespace
} // namespace nox
