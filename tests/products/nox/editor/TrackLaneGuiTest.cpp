// Whole track rows, header beside lane, as the tracks area places them: what a row with the
// velocity overlay, the automation overlay, a waveform and a missing audio file looks like.
#include "products/nox/lanes/RollPort.h"
#include "products/nox/model/AudioStaffData.h"
#include "support/AudioFileWriter.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"
#include "support/TrackRowRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nox
{
namespace
{
namespace track_lane_gui_test
{
constexpr int headerWidth = 100, laneWidth = 400, rowHeight = 200;

// One staff's header and lane side by side, 1 px apart.
struct Row : juce::Component
{
    Row (quill::test::TrackRowRig& rig, int staffId)
        : header (rig.header (staffId, headerWidth, rowHeight)), lane (rig.lane (staffId, laneWidth, rowHeight))
    {
        setSize (headerWidth + 1 + laneWidth, rowHeight);
        lane->setTopLeftPosition (headerWidth + 1, 0);
        addAndMakeVisible (*header);
        addAndMakeVisible (*lane);
        header->setTrackLane (lane.get());
        header->setRollPort (&lane->getRollPort());
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff333333)); }

    std::unique_ptr<TrackHeader> header;
    std::unique_ptr<TrackLane> lane;
};

// Staff 1's notes, high enough to show in the roll's first view: written notes (their velocity
// unknown here) between phantom notes with rising velocities; and an expression curve.
void fillViolin (quill::test::TrackRowRig& rig)
{
    quill::test::ScoreBuilder builder (rig.noxara.getScore());
    for (int i = 0; i < 4; ++i)
    {
        if (i % 2 == 0)
            builder.note (1, 1, i * 256, 120 + i * 2, 200);
        else
            builder.phantomNote (1, 1, i * 256, 120 + i * 2, 200).tree.setProperty (Note::vel, 40 + i * 25, nullptr);
    }
    builder.curve (1, 11, { { 1, 0, 20 }, { 1, 512, 110 }, { 1, 1000, 60 } });
}

TEST (TrackLaneGuiTest, RowPictures)
{
    quill::test::TrackRowRig rig;
    fillViolin (rig);

    // The header's overlay header lines up with the lane's overlay: both take the lower half.
    rig.setLane (1, "Velocity");
    {
        Row row (rig, 1);
        const auto shot = quill::test::paintComponent (row);
        quill::test::saveArtifact (shot, "track-row-velocity");
        EXPECT_EQ (row.header->getVelocityOverlayHeader().getY(), row.lane->getVelocityLane().getY());
        EXPECT_EQ (quill::test::argbAt (shot, 40, 150), 0xff444444u) << "the velocity overlay header";
        EXPECT_NE (quill::test::argbAt (shot, 40, 90), 0xff444444u);
    }
    rig.setLane (1, "Automation", 11);
    {
        Row row (rig, 1);
        quill::test::saveArtifact (quill::test::paintComponent (row), "track-row-automation");
        EXPECT_TRUE (row.header->getAutomationOverlayHeader().isVisible());
        EXPECT_EQ (row.header->getAutomationOverlayHeader().getY(), row.lane->getAutomationLane().getY());
    }

    juce::WavAudioFormat wav;
    const auto file = quill::test::writeAudioFile (
        quill::test::getTempFolder().getChildFile ("row.wav"), wav, 2, 48000,
        [] (int, juce::int64 frame)
        {
            const auto t = static_cast<float> (frame) / 48000.0f;
            return std::sin (t * 6.2831853f * 200.0f) * std::sin (t * 3.14159265f);
        });
    AudioStaffData (rig.staff (3).getOrCreateAudioStaffData()).setSrcFile (file.getFullPathName());
    {
        Row row (rig, 3);
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! row.lane->getAudioLane().isLoading(); }));
        const auto shot = quill::test::paintComponent (row);
        quill::test::saveArtifact (shot, "track-row-waveform");
        EXPECT_EQ (quill::test::argbAt (shot, headerWidth + 1 + laneWidth / 2, rowHeight / 2), AudioLane::waveformColour);
    }
    AudioStaffData (rig.staff (3).getOrCreateAudioStaffData()).setSrcFile ("/no/such/take.wav");
    {
        Row row (rig, 3);
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! row.lane->getAudioLane().isLoading(); }));
        const auto shot = quill::test::paintComponent (row);
        quill::test::saveArtifact (shot, "track-row-missing-file");
        EXPECT_GT (quill::test::countPixels (shot, { headerWidth + 1, 0, laneWidth, rowHeight },
                                             [] (juce::Colour c) { return c.getRed() > c.getBlue() + 60; }),
                   20)
            << "the message";
    }
}
} // namespace track_lane_gui_test
} // namespace
} // namespace nox
