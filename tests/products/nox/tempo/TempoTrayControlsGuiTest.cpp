// The tempo tray's controls between the tempo state and the mouse: what each press, pick and
// drag writes, what each stored state shows, and where the pendulum's weights sit.
#include "products/nox/tempo/TempoHelmet.h"
#include "products/nox/tempo/TempoTab.h"

#include "support/ComboPick.h"
#include "support/GestureDriver.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace nox
{
namespace
{
namespace tempo_tray_controls_gui_test
{
using quill::test::GestureDriver;

// A strip as the tray gives it, 100 x 200, on a tempo state with its defaults.
struct StripRig
{
    StripRig() { helmet.setSize (100, 200); }

    // Both readers go to the stored properties and not through the state's getters, so a check
    // sees exactly what a control wrote, such as "J" or false.
    juce::var get (const juce::Identifier& key) const { return state.tree[key]; }
    juce::var snapping (const juce::Identifier& key) { return state.getSnapping().tree[key]; }

    // The helmet is built on this state, so the state is declared first and outlives it.
    NoxTempoState state { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
    TempoHelmet helmet { state };
};

TEST (TempoTrayControlsGuiTest, ControlsWriteTheTempoStateAndShowIt)
{
    using Rig = StripRig;
    struct Case
    {
        const char* what;
        std::function<void (Rig&)> before;   // a state another writer left
        std::function<void (Rig&, GestureDriver&)> act;
        // Unlike before and act, which may be left empty and are then skipped, check is called for
        // each case and must be set.
        std::function<void (Rig&)> check;
    };
    const Case cases[] = {
        { "Off writes enabled false and ticks 0", {},
          [] (Rig& r, GestureDriver&) { EXPECT_TRUE (quill::test::pickInList (r.helmet.getComboSnap(), "off")); },
          [] (Rig& r) {
              // Both properties change together: picking "off" clears the flag and zeroes the
              // ticks, and the next case shows that picking a length sets both again.
              EXPECT_EQ (r.snapping (Snapping::enabled), juce::var (false));
              EXPECT_EQ (r.snapping (Snapping::ticks), juce::var (0));
              EXPECT_EQ (r.helmet.getComboSnap().getSelectedId(), "off");
              EXPECT_TRUE (r.helmet.getComboSnap().isOff());
          } },
        { "1/8 after Off writes enabled true and ticks 128",
          [] (Rig& r) { r.state.getSnapping().utilSetTicksWithOff ("off"); },
          [] (Rig& r, GestureDriver&) { EXPECT_TRUE (quill::test::pickInList (r.helmet.getComboSnap(), "128")); },
          [] (Rig& r) {
              EXPECT_EQ (r.snapping (Snapping::enabled), juce::var (true));
              EXPECT_EQ (r.snapping (Snapping::ticks), juce::var (128));
              EXPECT_EQ (r.helmet.getComboSnap().getSelectedId(), "128");
          } },
        { "enabled false with ticks 64 shows 1/16",
          [] (Rig& r) {
              r.state.getSnapping().tree.setProperty (Snapping::enabled, false, nullptr);
              // A value tree tells its listeners only about a real change. Writing 32 first makes
              // the 64 that follows a change whatever the ticks were before, so the combo has to
              // react to it.
              r.state.getSnapping().tree.setProperty (Snapping::ticks, 32, nullptr);
              r.state.getSnapping().tree.setProperty (Snapping::ticks, 64, nullptr);
          },
          {}, [] (Rig& r) {
              // The combo shows the stored ticks even though enabled is false. A second combo made
              // from the same state must agree, which covers the reading at construction as well
              // as the one on a change.
              EXPECT_EQ (r.helmet.getComboSnap().getSelectedId(), "64");
              EXPECT_EQ (TempoComboSnap (r.state).getSelectedId(), "64") << "from the start as well";
          } },
        { "a press at half the switch's width selects jump",
          [] (Rig& r) { r.state.setNodeReachShape (ReachShape::ramp); },
          [] (Rig&, GestureDriver& d) { d.click ({ 10.0f + 20.0f, 100.0f }); },
          [] (Rig& r) {
              // The switch starts at x 10 and is 40 wide, so x 30 is its local 20, exactly half,
              // and still counts as the left side. At local 21 the next case gets ramp. The state
              // starts at ramp here, so the "J" can only come from the click.
              EXPECT_EQ (r.get (NoxTempoState::nodeReachShape), juce::var ("J"));
              EXPECT_EQ (r.helmet.getReachShapeSwitch().getShape(), 0);
          } },
        { "one pixel right of half selects ramp", {},
          [] (Rig&, GestureDriver& d) { d.click ({ 10.0f + 21.0f, 100.0f }); },
          [] (Rig& r) {
              EXPECT_EQ (r.get (NoxTempoState::nodeReachShape), juce::var ("R"));
              EXPECT_EQ (r.helmet.getReachShapeSwitch().getShape(), 1);
          } },
        { "an unknown shape shows jump",
          [] (Rig& r) { r.state.tree.setProperty (NoxTempoState::nodeReachShape, "R", nullptr);
                        // "R" is stored first so that the switch shows 1. Showing 0 afterwards is
                        // then a real fallback and not a picture that never changed.
                        r.state.tree.setProperty (NoxTempoState::nodeReachShape, "Sideways", nullptr); },
          {}, [] (Rig& r) { EXPECT_EQ (r.helmet.getReachShapeSwitch().getShape(), 0); } },
        { "the chomp button toggles, and shows what another writer sets", {},
          [] (Rig& r, GestureDriver& d) {
              EXPECT_TRUE (r.helmet.getChompBtn().isChomp()) << "on by default";
              d.click ({ 30.0f, 60.0f });
              EXPECT_EQ (r.get (NoxTempoState::chompMode), juce::var (false));
              EXPECT_FALSE (r.helmet.getChompBtn().isChomp());
              // The icon moves by one pixel right and down between the raised and the pressed
              // look, (10, 5) against (11, 6), and this follows the stored mode, not the mouse
              // button.
              EXPECT_EQ (r.helmet.getChompBtn().getIconBounds(), juce::Rectangle<int> (10, 5, 20, 20)) << "raised";
              d.click ({ 30.0f, 60.0f });
          },
          [] (Rig& r) {
              EXPECT_EQ (r.get (NoxTempoState::chompMode), juce::var (true));
              EXPECT_EQ (r.helmet.getChompBtn().getIconBounds(), juce::Rectangle<int> (11, 6, 20, 20)) << "pressed in";
              r.state.tree.setProperty (NoxTempoState::chompMode, false, nullptr);
              EXPECT_FALSE (r.helmet.getChompBtn().isChomp());
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StripRig rig;
        // The state is changed after the rig has built its controls, so they can only learn of it
        // by listening to the tree.
        if (c.before)
            c.before (rig);
        rig.helmet.setSize (100, 200);
        GestureDriver driver (rig.helmet);
        if (c.act)
            c.act (rig, driver);
        c.check (rig);
    }
}

TEST (TempoTrayControlsGuiTest, StripLayout)
{
    StripRig rig;
    rig.helmet.setSize (100, 300);
    auto& h = rig.helmet;
    EXPECT_EQ (h.getComboSnap().getBounds(), juce::Rectangle<int> (10, 16, 40, 20));
    EXPECT_EQ (h.getChompBtn().getBounds(), juce::Rectangle<int> (10, 51, 40, 30));
    EXPECT_EQ (h.getReachShapeSwitch().getBounds(), juce::Rectangle<int> (10, 96, 40, 20));
    // The knob takes the rest of the strip: from y 120 it is 180 high and ends at 300. The
    // pendulum, checked next, does not grow with the strip.
    EXPECT_EQ (h.getSizeKnob().getBounds(), juce::Rectangle<int> (10, 120, 40, 180));
    EXPECT_EQ (h.getPendulum().getBounds(), juce::Rectangle<int> (55, 5, 40, 190)) << "190 px whatever the height";
}

TEST (TempoTrayControlsGuiTest, TheTabShowsAndHidesTheTray)
{
    struct Case
    {
        const char* stored;
        const char* afterOne;
    };
    // Only "showTempo" counts as shown. Any other text, like "Shown", is treated as hidden, so the
    // first click on it writes "showTempo".
    const Case cases[] = { { "", "showTempo" }, { "showTempo", "" }, { "Shown", "showTempo" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        NoxTempoState state { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
        state.tree.setProperty (NoxTempoState::show, c.stored, nullptr);
        TempoTab tab (state);
        tab.setSize (100, 20);
        GestureDriver driver (tab);
        driver.click ({ 50.0f, 10.0f });
        EXPECT_EQ (state.tree[NoxTempoState::show], juce::var (c.afterOne));
        driver.click ({ 50.0f, 10.0f });
        // The second click reverses the first: after "showTempo" it stores an empty string, after
        // an empty string "showTempo". Comparing with a juce::String compares the text; two plain
        // char pointers would compare addresses.
        EXPECT_EQ (state.tree[NoxTempoState::show], juce::var (c.afterOne == juce::String() ? "showTempo" : ""));
    }
}

// A pendulum as the strip lays it out, 40 x 190: 165 px of scale from y 15 (200 bpm) down
// to y 180 (0 bpm).
struct PendulumRig
{
    // The scale is 25 px shorter than the pendulum, 15 above and 10 below. A height of 190 gives
    // 165 px, and 225 gives 200 px, one pixel a bpm.
    explicit PendulumRig (const char* range, int height = 190)
    {
        state.tree.setProperty (NoxTempoState::bpmViewRange, range, nullptr);
        pendulum.setSize (40, height);
    }

    juce::String range() const { return state.tree[NoxTempoState::bpmViewRange].toString(); }
    // The conversion to float comes before the centre is taken, since halving an odd height in
    // integers would lose half a pixel. The drag tests press at these centres.
    float upperCentre() { return pendulum.getUpperWeight().getBounds().toFloat().getCentreY(); }
    float lowerCentre() { return pendulum.getLowerWeight().getBounds().toFloat().getCentreY(); }

    NoxTempoState state { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
    Pendulum pendulum { state };
};

TEST (TempoTrayControlsGuiTest, PendulumWeightsSitOnTheScale)
{
    PendulumRig rig ("0,200");
    EXPECT_FLOAT_EQ (rig.lowerCentre(), 180.0f);
    EXPECT_FLOAT_EQ (rig.upperCentre(), 15.0f);

    // 190 is drawn where 180 would be, so the weights never leave the rod's bottom; an upper
    // bound above the scale sits just over the top.
    rig.state.tree.setProperty (NoxTempoState::bpmViewRange, "180,240", nullptr);
    // 180 bpm lies 148.5 px above the bottom of the scale, at about y 31.5. The bounds are kept to
    // compare with those for 190.
    const auto at180 = rig.pendulum.getLowerWeight().getBounds();
    rig.state.tree.setProperty (NoxTempoState::bpmViewRange, "190,260", nullptr);
    EXPECT_EQ (rig.pendulum.getLowerWeight().getBounds(), at180) << "moved by another writer too";
    EXPECT_EQ (rig.pendulum.getUpperWeight().getBounds(), juce::Rectangle<int> (0, 1, 40, 22)) << "centre 12";
    // Only the drawing is limited. The pendulum still reports the stored bounds, 190 and 260,
    // although the weights are drawn at other places.
    EXPECT_EQ (rig.pendulum.getLowerBpm(), 190);
    EXPECT_EQ (rig.pendulum.getUpperBpm(), 260);
}

TEST (TempoTrayControlsGuiTest, DraggingTheWeights)
{
    // Alpha is left out and each channel may differ by up to 7, because the edges of drawn text
    // are blended with what lies behind them.
    const auto near = [] (juce::Colour a, juce::Colour b)
    { return std::abs (a.getRed() - b.getRed()) < 8 && std::abs (a.getGreen() - b.getGreen()) < 8 && std::abs (a.getBlue() - b.getBlue()) < 8; };
    const auto overMaximum = juce::Colour (PendulumWeight::overMaximumTextArgb);

    {
        SCOPED_TRACE ("the upper weight stops at 200, then goes on from there");
        PendulumRig rig ("0,180");
        GestureDriver driver (rig.pendulum);
        driver.press ({ 20.0f, rig.upperCentre() });
        // Row -30 would read about 255 bpm, but a drag that starts below 200 is held at 200.
        driver.dragTo ({ 20.0f, -30.0f });
        EXPECT_EQ (rig.range(), "0,200");
        driver.release();
        EXPECT_FLOAT_EQ (rig.upperCentre(), 15.0f);

        driver.press ({ 20.0f, 15.0f });
        // This press starts with the weight already at 200, so the cap is off. Row 0 reads 180 /
        // 0.825, about 218, which rounds to 220 in steps of 20, and row -15 reads about 236, which
        // rounds to 240.
        driver.dragTo ({ 20.0f, 0.0f });
        EXPECT_EQ (rig.range(), "0,220");
        EXPECT_FALSE (near (rig.pendulum.getUpperWeight().getTextColour(), juce::Colours::white));
        driver.dragTo ({ 20.0f, -15.0f });
        EXPECT_EQ (rig.range(), "0,240");
        driver.release();
        // While the weight is dragged the test only asks for a colour that is not close to white.
        // After the release it must be exactly the over-maximum colour.
        EXPECT_EQ (rig.pendulum.getUpperWeight().getTextColour(), overMaximum);
        const auto drawn = quill::test::paintComponent (rig.pendulum.getUpperWeight());
        EXPECT_GT (quill::test::countPixels (drawn, drawn.getBounds(), [&] (juce::Colour c) { return near (c, overMaximum); }), 5)
            << "the value is written in the over-maximum colour";
        EXPECT_EQ (rig.pendulum.getLowerWeight().getTextColour(), juce::Colour (PendulumWeight::textArgb));

        // Pressed below the top, the cap is back.
        rig.state.tree.setProperty (NoxTempoState::bpmViewRange, "0,160", nullptr);
        // The cap depends on where the drag starts, not on what was reached earlier: from 160 the
        // same pull to row -30 ends at 200 again.
        driver.press ({ 20.0f, rig.upperCentre() });
        driver.dragTo ({ 20.0f, -30.0f });
        driver.release();
        EXPECT_EQ (rig.range(), "0,200");
    }
    struct Case
    {
        const char* what;
        const char* range;
        bool upper;
        float toY;
        const char* after;
        int height = 190;
    };
    // The other weight sets the limit: with the lower one at 100 the upper stops at 120, and with
    // the upper one at 100 the lower stops at 80. For the plain step case, row 100 is 80 px above
    // the bottom, about 97 bpm, which rounds to 100.
    const Case cases[] = {
        { "the upper weight below the lower one stays 20 above it", "100,200", true, 185.0f, "100,120" },
        { "the lower weight stays 20 below the upper one", "0,100", false, 0.0f, "80,100" },
        { "the lower weight never goes below 0", "60,200", false, 300.0f, "0,200" },
        { "steps of 20", "0,200", false, 100.0f, "100,200" },
        // With 200 px of scale, row 45 reads 170: 8.5 steps of 20, which rounds up to 180
        // (to even it would give 160).
        { "halves round away from zero", "0,200", false, 45.0f, "180,200", 225 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PendulumRig rig (c.range, c.height);
        GestureDriver driver (rig.pendulum);
        // Pressing at the weight's centre makes the mouse row and the weight's centre the same, so
        // toY can be read directly on the scale.
        driver.press ({ 20.0f, c.upper ? rig.upperCentre() : rig.lowerCentre() });
        driver.dragTo ({ 20.0f, c.toY });
        driver.release();
        EXPECT_EQ (rig.range(), c.after);
    }
}

TEST (TempoTrayControlsGuiTest, TheLeverPicksItsThird)
{
    struct Case
    {
        // The stored position differs from the expected one in each row, so the click has to write
        // and cannot pass by leaving the state alone.
        const char* stored;
        int y;
        const char* written;
        int picture;
    };
    // The lever is 75 px high: thirds at 25 and 50.
    const Case cases[] = {
        { "B", 24, "T", 1 },
        { "T", 25, "M", 2 },
        { "T", 49, "M", 2 },
        { "T", 50, "B", 3 },
        { "M", 74, "B", 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.y);
        NoxTempoState state { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
        state.tree.setProperty (NoxTempoState::togglePosition, c.stored, nullptr);
        ToggleSizeKnob knob (state);
        knob.setSize (40, 80);
        // The lever starts at the knob's top, so a row in the knob is the same row in the lever.
        // It is 75 high in a knob of 80, and the thirds come from the 75. The rows 24, 25, 49 and
        // 50 test both sides of each border.
        ASSERT_EQ (knob.getLever().getBounds(), juce::Rectangle<int> (-2, 0, 45, 75));
        GestureDriver driver (knob);
        driver.click ({ 20.0f, static_cast<float> (c.y) });
        EXPECT_EQ (state.tree[NoxTempoState::togglePosition], juce::var (c.written));
        EXPECT_EQ (knob.getLever().getShownPicture(), c.picture);
    }

    // Every drag event writes the position again.
    NoxTempoState state { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
    ToggleSizeKnob knob (state);
    knob.setSize (40, 80);
    GestureDriver driver (knob);
    // The drag passes through all three thirds, row 5 for T, 30 for M and 70 for B. Ending at "B"
    // shows that the moves write and not just the press.
    driver.drag ({ 20.0f, 5.0f }, { { 20.0f, 30.0f }, { 20.0f, 70.0f } });
    EXPECT_EQ (state.tree[NoxTempoState::togglePosition], juce::var ("B"));

    // An unknown stored position shows the top picture; a known one written later switches it.
    state.tree.setProperty (NoxTempoState::togglePosition, "Q", nullptr);
    // The lever showed picture 3 for "B" before this write, so picture 1 is a switch to the
    // fallback.
    EXPECT_EQ (knob.getLever().getShownPicture(), 1);
    state.tree.setProperty (NoxTempoState::togglePosition, "M", nullptr);
    EXPECT_EQ (knob.getLever().getShownPicture(), 2);
    NoxTempoState unknown { juce::ValueTree (NoxTempoState::TEMPO_STATE) };
    unknown.tree.setProperty (NoxTempoState::togglePosition, "Q", nullptr);
    // This knob is built when the unknown position is already stored, so the fallback must also
    // work at construction, with no change to listen to.
    ToggleSizeKnob fresh (unknown);
    EXPECT_EQ (fresh.getLever().getShownPicture(), 1);
}
} // namespace tempo_tray_controls_gui_test
} // namespace
} // namespace nox
