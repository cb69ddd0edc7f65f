// The transport bar's displays and play button on a transport and score of their own: what
// each shows as the host's reports change the transport, and what the play button asks for.
#include "products/nox/editor/PlayButton.h"
#include "products/nox/editor/PoserDisplay.h"
#include "products/nox/editor/TempoDisplay.h"
#include "products/nox/editor/TimeDisplay.h"
#include "products/nox/editor/TransportBar.h"
#include "products/nox/model/CurvePoint.h"
#include "support/FakeNoxara.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nox
{
namespace
{
namespace transport_bar_test
{
using quill::test::argbAt;
using quill::test::FakeNoxara;
using quill::test::makeMouseEvent;
using quill::test::paintComponent;
using quill::test::ScoreBuilder;

using Cmd = actions::Transport::Cmd;

TEST (TransportBarTest, FormatTimeWritesMinutesSecondsAndHundredths)
{
    const struct
    {
        int ms;
        const char* text;
    } cases[] {
        { 0, "00:00:00" },
        { 999, "00:00:99" },
        { 59'999, "00:59:99" },
        { 60'000, "01:00:00" },
        { 61'234, "01:01:23" },
        { 6'000'000, "100:00:00" },
        { -1, "-" },
        { -60'000, "-" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (TimeDisplay::formatTime (c.ms), c.text) << c.ms;
}

TEST (TransportBarTest, TimeDisplayShowsADashUntilTheHostReportsATime)
{
    Transport transport;
    TimeDisplay display (transport);
    EXPECT_EQ (display.getShownText(), "-");

    transport.tree.setProperty (Transport::timeMillis, 61'234, nullptr);
    EXPECT_EQ (display.getShownText(), "01:01:23");
    // What the play-line polling writes: a 64-bit integer.
    transport.tree.setProperty (Transport::timeMillis, (juce::int64) 999, nullptr);
    EXPECT_EQ (display.getShownText(), "00:00:99");

    transport.tree.removeProperty (Transport::timeMillis, nullptr);
    EXPECT_EQ (display.getShownText(), "-");
}

TEST (TransportBarTest, PositionDisplayShowsBarBeatAndTicksUnderThePlayLinesMeter)
{
    Transport transport;
    transport.tree.setProperty (Transport::playLinePoser, "7,300", nullptr);
    transport.tree.setProperty (Transport::playLineMeter, "4/4", nullptr);

    PoserDisplay display (transport);
    const auto shown = [&] { return std::array<int, 3> { display.getShownBar(), display.getShownBeat(), display.getShownTicks() }; };
    EXPECT_EQ (shown(), (std::array<int, 3> { 7, 2, 44 })) << "read when built";

    transport.tree.setProperty (Transport::playLineMeter, "2/2", nullptr);
    EXPECT_EQ (shown(), (std::array<int, 3> { 7, 1, 300 })) << "a half-note beat";

    transport.tree.setProperty (Transport::playLinePoser, "12,1023", nullptr);
    EXPECT_EQ (shown(), (std::array<int, 3> { 12, 2, 511 }));

    transport.tree.setProperty (Transport::playLineMeter, "4/0", nullptr);
    EXPECT_EQ (shown(), (std::array<int, 3> { 12, 0, 0 })) << "a meter without beat ticks";
}

// A 4/4 score of four bars whose tempo starts at 120, its tempo curve, and the tempo display
// with the play line at the start of bar 3.
struct TempoRig
{
    TempoRig()
    {
        ScoreBuilder (score).bars (4, 4, 4);
        curve.setStartLevel (120.0f);
        transport.tree.setProperty (Transport::playLinePoser, "3,0", nullptr);
        transport.tree.setProperty (Transport::timeMillis, 4000, nullptr);
    }

    CurvePoint addPoint (int bar, double value, const char* shape)
    {
        CurvePoint point { juce::ValueTree (CurvePoint::CURVEPOINT) };
        point.setTypeFromString ("N");
        point.tree.setProperty (CurvePoint::barId, bar, nullptr);
        point.tree.setProperty (CurvePoint::pos, 0, nullptr);
        point.tree.setProperty (CurvePoint::val, value, nullptr);
        point.setReachShapeFromString (shape);
        curve.addOrUpdatePoint (point);
        return point;
    }

    Score score { juce::ValueTree (Score::SCORE) };
    Curve2 curve = score.getOrCreateTempoCurve();
    Transport transport;
};

// Every change inside the tempo curve shows at once; on the transport side only a new time
// does, so a play-line move that brings no time leaves the tempo as it was.
TEST (TransportBarTest, TempoDisplayFollowsEveryChangeOfTheTempoCurve)
{
    TempoRig rig;
    TempoDisplay display (rig.transport, rig.score);
    EXPECT_EQ (display.getShownText(), "120.0");

    std::optional<CurvePoint> mark, ramp;
    const struct
    {
        const char* step;
        std::function<void()> change;
        const char* shown;
    } steps[] {
        { "a point before the play line", [&] { mark = rig.addPoint (2, 92.26, "J"); }, "92.3" },
        { "the point muted", [&] { mark->setMutedFromString ("M"); }, "120.0" },
        { "the point playing again", [&] { mark->setMutedFromString ("P"); }, "92.3" },
        { "a ramp after the play line", [&] { ramp = rig.addPoint (4, 60.0, "R"); }, "76.1" },
        { "the ramp turned into a jump", [&] { ramp->setReachShapeFromString ("J"); }, "92.3" },
        { "the point's value", [&] { mark->tree.setProperty (CurvePoint::val, 100.0, nullptr); }, "100.0" },
        { "the curve cleared", [&] { rig.curve.clear(); }, "120.0" },
        { "the start level", [&] { rig.curve.setStartLevel (88.0f); }, "88.0" },
        { "the curve reloaded", [&] { mark = rig.addPoint (1, 140.0, "J"); }, "140.0" },
        { "the point removed", [&] { rig.curve.removePoint (*mark); }, "88.0" },
    };

    for (const auto& s : steps)
    {
        s.change();
        EXPECT_EQ (display.getShownText(), s.shown) << s.step;
    }

    // The play line moves back before the new point without a time: the display keeps 88.
    rig.addPoint (3, 70.0, "J");
    EXPECT_EQ (display.getShownText(), "70.0");
    rig.transport.tree.setProperty (Transport::playLinePoser, "1,0", nullptr);
    EXPECT_EQ (display.getShownText(), "70.0") << "no time came with the move";
    rig.transport.tree.setProperty (Transport::timeMillis, 0, nullptr);
    EXPECT_EQ (display.getShownText(), "88.0");
}

TEST (TransportBarTest, PlayButtonStopsWhileTheHostPlaysAndPlaysOtherwise)
{
    const struct
    {
        std::optional<int> status;
        juce::ModifierKeys button;
        Cmd sent;
    } cases[] {
        { 1, juce::ModifierKeys::leftButtonModifier, Cmd::Stop },
        { 1, juce::ModifierKeys::rightButtonModifier, Cmd::Stop },
        { 2, juce::ModifierKeys::leftButtonModifier, Cmd::Play },
        { 0, juce::ModifierKeys::middleButtonModifier, Cmd::Play },
        { std::nullopt, juce::ModifierKeys::leftButtonModifier, Cmd::Play },
    };

    for (const auto& c : cases)
    {
        FakeNoxara noxara;
        if (c.status.has_value())
            noxara.transport.tree.setProperty (Transport::playStatus, *c.status, nullptr);
        PlayButton button (noxara.transport, noxara);
        button.setSize (40, 26);
        button.mouseDown (makeMouseEvent (button, { 20, 13 }, c.button));
        EXPECT_EQ (noxara.transportCommands, std::vector<Cmd> { c.sent }) << (c.status ? *c.status : -1);
    }
}

// Built while the host plays, the button shows the stopped colour until the status changes.
// The transport lives on the heap, as the main tool's does: the framework then tells the
// button of a change before the transport's own thread-safe copy of the status has followed.
TEST (TransportBarTest, PlayButtonShowsPlayingOnlyFromTheFirstChangeOfTheStatus)
{
    FakeNoxara noxara;
    const auto transport = std::make_unique<Transport>();
    auto& tree = transport->tree;
    tree.setProperty (Transport::playStatus, Transport::playing, nullptr);
    PlayButton button (*transport, noxara);
    button.setSize (40, 26);
    const auto body = [&] { return argbAt (paintComponent (button), 10, 20); };

    EXPECT_EQ (body(), PlayButton::stoppedColour);
    tree.setProperty (Transport::playStatus, Transport::playing, nullptr);
    EXPECT_EQ (body(), PlayButton::stoppedColour) << "the same status again is no change";
    tree.setProperty (Transport::playStatus, Transport::stopped, nullptr);
    EXPECT_EQ (body(), PlayButton::stoppedColour);
    tree.setProperty (Transport::playStatus, Transport::playing, nullptr);
    EXPECT_EQ (body(), PlayButton::playingColour);
    EXPECT_TRUE (button.showsPlaying());
    tree.setProperty (Transport::playStatus, Transport::stopped, nullptr);
    EXPECT_EQ (body(), PlayButton::stoppedColour);
}

TEST (TransportBarTest, ChildrenSitTwoPixelsApartAtTheirDeclaredWidths)
{
    FakeNoxara noxara;
    TransportBar bar (noxara.transport, noxara);
    bar.setSize (400, 30);

    EXPECT_EQ (bar.getPlayButton().getBounds(), juce::Rectangle<int> (0, 2, 40, 26));
    EXPECT_EQ (bar.getPoserDisplay().getBounds(), juce::Rectangle<int> (42, 2, 110, 26));
    EXPECT_EQ (bar.getTimeDisplay().getBounds(), juce::Rectangle<int> (154, 2, 110, 26));
    EXPECT_EQ (bar.getTempoDisplay().getBounds(), juce::Rectangle<int> (266, 2, 60, 26));
    // The order in which they were added: position, play, time, tempo.
    ASSERT_EQ (bar.getNumChildComponents(), 4);
    EXPECT_EQ (bar.getChildComponent (0), &bar.getPoserDisplay());
    EXPECT_EQ (bar.getChildComponent (3), &bar.getTempoDisplay());
}
} // namespace transport_bar_test
} // namespace
} // namespace nox
