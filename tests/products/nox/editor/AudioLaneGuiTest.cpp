// The audio lane on files the test writes: what the waveform looks like, which files give
// the missing-file message, the bounded peak cache of a long file, and loads overtaken by a
// newer path or by the lane's end.
#include "products/nox/editor/AudioLane.h"
#include "products/nox/model/AudioStaffData.h"
#include "support/AudioFileWriter.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace nox
{
namespace
{
namespace audio_lane_gui_test
{
// Writes into the tests' temp folder. A failed write is recorded with the file's name but does not
// stop the test, so later checks may fail as well.
juce::File writeAudio (const juce::String& name, juce::AudioFormat&& format, int channels, juce::int64 frames,
                       const std::function<float (int, juce::int64)>& sampleAt, int bits = 16)
{
    bool written = false;
    const auto file = quill::test::writeAudioFile (quill::test::getTempFolder().getChildFile (name), format, channels,
                                                   frames, sampleAt, bits, &written);
    EXPECT_TRUE (written) << name;
    return file;
}

// Full scale, the channels in opposite phase: every sample's averaged magnitude is 1.
float oppositePhase (int channel, juce::int64 frame)
{
    // Frame 0 is 1 on the first channel and -1 on the other. A signed average of the two would
    // cancel to 0 and leave no waveform to measure.
    const float value = (frame % 2 == 0) ? 1.0f : -1.0f;
    return channel == 0 ? value : -value;
}

// A staff and a lane built on it, without the rest of the editor. The default 202 by 102 leaves
// 200 by 100 inside the one-pixel outline.
struct LaneRig
{
    explicit LaneRig (int width = 202, int height = 102)
    {
        lane = std::make_unique<AudioLane> (staff);
        lane->setSize (width, height);
    }

    // Changes only the model: the lane must notice the new path through the staff. Tests that read
    // isLoading() straight afterwards need it to notice before this returns.
    void setSrcFile (const juce::String& path)
    {
        AudioStaffData (staff.getOrCreateAudioStaffData()).setSrcFile (path);
    }

    // Waits for the lane's load to end; false when it does not within the time.
    bool settle() { return quill::test::pumpMessagesUntil ([this] { return ! lane->isLoading(); }); }

    juce::Image picture() { return quill::test::paintComponent (*lane); }

    Staff staff { juce::ValueTree (Staff::STAFF) };
    std::unique_ptr<AudioLane> lane;
};

const juce::Colour laneColour (AudioLane::laneColour), waveColour (AudioLane::waveformColour);

// The rows of the column drawn in the waveform's colour.
int waveRowsAt (const juce::Image& image, int x)
{
    return quill::test::countPixels (image, { x, 0, 1, image.getHeight() },
                                     [] (juce::Colour c) { return c == waveColour; });
}

int messagePixels (const juce::Image& image)
{
    return quill::test::countPixels (image, image.getBounds(), [] (juce::Colour c)
                                     { return c.getRed() > 100 && c.getGreen() < 90 && c.getBlue() < 90; });
}

TEST (AudioLaneGuiTest, FullScaleSpansNinetyPercentAndSilenceNothing)
{
    struct Case
    {
        const char* name;
        int channels;
        std::function<float (int, juce::int64)> sampleAt;
        bool flac;
        int rows; // at column 100 of a 200 × 100 inner area
    };
    // Expected rows are 90 % of the 100 inner rows times the peak: 1.0 gives 90, 0.5 gives 45 and
    // silence 0. With 4800 frames over 200 columns each column covers 24 frames, so it meets both
    // signs of the alternating signals.
    const Case cases[] = {
        { "opposite.wav", 2, oppositePhase, false, 90 },
        { "opposite.flac", 2, oppositePhase, true, 90 },
        { "silence.wav", 1, [] (int, juce::int64) { return 0.0f; }, false, 0 },
        { "half.wav", 1, [] (int, juce::int64 f) { return f % 2 == 0 ? 0.5f : -0.5f; }, false, 45 },
    };

    for (const auto& c : cases)
    {
        const auto file = c.flac ? writeAudio (c.name, juce::FlacAudioFormat(), c.channels, 4800, c.sampleAt)
                                 : writeAudio (c.name, juce::WavAudioFormat(), c.channels, 4800, c.sampleAt);
        LaneRig rig;
        rig.setSrcFile (file.getFullPathName());
        ASSERT_TRUE (rig.settle());
        EXPECT_TRUE (rig.lane->isFileLoaded()) << c.name;
        const auto image = rig.picture();
        quill::test::saveArtifact (image, juce::String ("audio-lane-") + c.name);

        EXPECT_NEAR (waveRowsAt (image, 100), c.rows, 2) << c.name;
        EXPECT_EQ (messagePixels (image), 0) << c.name;
        // With 90 rows the probes fall at y 8 and 94 inside the waveform and at y 3 above it; with
        // 45, where the half rounds down to 22, at 31, 71 and 26. Silence has no edge to probe.
        if (c.rows > 0)
        {
            // Symmetric about the middle line at y 51.
            EXPECT_EQ (juce::Colour (quill::test::argbAt (image, 100, 51 - c.rows / 2 + 2)), waveColour) << c.name;
            EXPECT_EQ (juce::Colour (quill::test::argbAt (image, 100, 51 + c.rows / 2 - 2)), waveColour) << c.name;
            EXPECT_EQ (juce::Colour (quill::test::argbAt (image, 100, 51 - c.rows / 2 - 3)), laneColour) << c.name;
        }
        EXPECT_EQ (juce::Colour (quill::test::argbAt (image, 0, 50)), juce::Colour (AudioLane::outlineColour));
    }
}

TEST (AudioLaneGuiTest, ALaneWiderThanTheFileRepeatsSamplesAndATinyOneDrawsOnlyItsFace)
{
    // Ten samples, full scale at the odd ones: over 400 columns each sample gets 40.
    const auto file = writeAudio ("ten.wav", juce::WavAudioFormat(), 1, 10,
                                  [] (int, juce::int64 f) { return f % 2 == 1 ? 1.0f : 0.0f; });
    LaneRig rig (402, 102);
    rig.setSrcFile (file.getFullPathName());
    ASSERT_TRUE (rig.settle());
    const auto image = rig.picture();
    // Sample n covers the 40 columns from 1 + 40n, the 1 being the outline, and is probed at its
    // middle: 1 + 20 for sample 0, 1 + 380 for sample 9.
    EXPECT_EQ (waveRowsAt (image, 1 + 20), 0) << "sample 0";
    EXPECT_NEAR (waveRowsAt (image, 1 + 60), 90, 2) << "sample 1";
    EXPECT_EQ (waveRowsAt (image, 1 + 100), 0) << "sample 2";
    EXPECT_NEAR (waveRowsAt (image, 1 + 380), 90, 2) << "sample 9";

    // The same lane is resized and keeps its loaded file, so a missing waveform comes from the
    // size alone. Inside the outline 3 by 3 leaves a single pixel, the one probed at (1, 1).
    for (const auto& [w, h] : { std::pair { 3, 3 }, { 3, 50 }, { 50, 3 } })
    {
        rig.lane->setSize (w, h);
        const auto tiny = rig.picture();
        EXPECT_EQ (quill::test::countPixels (tiny, tiny.getBounds(), [] (juce::Colour c) { return c == waveColour; }), 0)
            << w << " x " << h;
        EXPECT_EQ (juce::Colour (quill::test::argbAt (tiny, 1, 1)), laneColour);
    }
}

TEST (AudioLaneGuiTest, FilesWithoutSamplesShowTheMessageWithThePath)
{
    const auto folder = quill::test::getTempFolder();
    folder.createDirectory();
    const auto text = folder.getChildFile ("notes.wav");
    text.replaceWithText ("this is not audio\n");
    // A WAV written with zero frames: there is nothing in it to draw, so it must end in the
    // message like the others.
    const auto empty = writeAudio ("empty.wav", juce::WavAudioFormat(), 2, 0, oppositePhase);
    const auto fifo = folder.getChildFile ("pipe.wav");
    // Opening a FIFO for reading blocks until a writer comes, and none does here. A load that
    // opened it would hang, which the wait below turns into a failure.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto sub = folder.getChildFile ("folder.wav");
    sub.createDirectory();

    for (const auto& path : { folder.getChildFile ("missing.wav").getFullPathName(), sub.getFullPathName(),
                              fifo.getFullPathName(), text.getFullPathName(), empty.getFullPathName() })
    {
        LaneRig rig (400, 80);
        rig.setSrcFile (path);
        ASSERT_TRUE (rig.settle()) << path << ": the load never ended";
        EXPECT_FALSE (rig.lane->isFileLoaded()) << path;
        EXPECT_EQ (rig.lane->getFilePath(), path);
        EXPECT_GT (messagePixels (rig.picture()), 50) << path;
        if (path == fifo.getFullPathName())
            quill::test::saveArtifact (rig.picture(), "audio-lane-missing-file");
    }
}

TEST (AudioLaneGuiTest, PathIsTrimmedAndAnEmptyOneClears)
{
    const auto file = writeAudio ("trimmed.wav", juce::WavAudioFormat(), 2, 480, oppositePhase);
    LaneRig rig;
    rig.setSrcFile ("  " + file.getFullPathName() + "\t ");
    ASSERT_TRUE (rig.settle());
    EXPECT_TRUE (rig.lane->isFileLoaded());
    EXPECT_EQ (rig.lane->getFilePath(), file.getFullPathName());

    // Blank text trims to an empty path. No messages are pumped before the checks, so the lane has
    // to clear itself within the change of the property.
    rig.setSrcFile ("   ");
    EXPECT_FALSE (rig.lane->isLoading());
    EXPECT_FALSE (rig.lane->isFileLoaded());
    EXPECT_EQ (rig.lane->getFilePath(), "");
    const auto image = rig.picture();
    EXPECT_EQ (quill::test::countPixelsUnlike (image, { 1, 1, 200, 100 }, laneColour), 0) << "neither waveform nor message";
}

TEST (AudioLaneGuiTest, OnlyTheNewestPathIsShownAndADestroyedLaneDropsItsLoad)
{
    // Long enough that the second path is set while the first still loads.
    const auto big = writeAudio ("big.wav", juce::WavAudioFormat(), 2, 4800000, oppositePhase);
    const auto silent = writeAudio ("quiet.wav", juce::WavAudioFormat(), 1, 4800, [] (int, juce::int64) { return 0.0f; });

    {
        LaneRig rig;
        rig.setSrcFile (big.getFullPathName());
        EXPECT_TRUE (rig.lane->isLoading());
        EXPECT_EQ (messagePixels (rig.picture()), 0) << "nothing while loading";
        rig.setSrcFile (silent.getFullPathName());
        // Waits for the count of loads, not for settle(): the lane may be done with the newest
        // path while the overtaken load still runs. At 0 the big file's late result has had its
        // chance, and 4800 samples instead of 4800000 show that it was dropped.
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([] { return AudioLane::getLoadsInFlight() == 0; }, 20000));
        EXPECT_TRUE (rig.lane->isFileLoaded());
        EXPECT_EQ (rig.lane->getBuffer().getNumSamples(), 4800);
        EXPECT_EQ (waveRowsAt (rig.picture(), 100), 0);

        rig.setSrcFile (big.getFullPathName());
        rig.setSrcFile (quill::test::getTempFolder().getChildFile ("gone.wav").getFullPathName());
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([] { return AudioLane::getLoadsInFlight() == 0; }, 20000));
        EXPECT_FALSE (rig.lane->isFileLoaded());
        EXPECT_GT (messagePixels (rig.picture()), 50);
    }

    {
        LaneRig rig;
        rig.setSrcFile (big.getFullPathName());
        // Ends the lane in the middle of its load. The count is static, so it can still be read,
        // and reaching 0 shows that the load ends without its lane.
        rig.lane.reset();
        ASSERT_TRUE (quill::test::pumpMessagesUntil ([] { return AudioLane::getLoadsInFlight() == 0; }, 20000));
    }
}

TEST (AudioLaneGuiTest, ThePeakCacheStaysBoundedForALongFile)
{
    struct Case
    {
        juce::int64 frames;
        juce::int64 perPeak;
    };
    // At the limit every sample keeps its own peak. One frame more would exceed it, so two samples
    // must share a peak, which roughly halves the number of peaks.
    const Case cases[] = {
        { AudioWaveformBuffer::maxPeaks, 1 },
        { AudioWaveformBuffer::maxPeaks + 1, 2 },
    };

    for (const auto& c : cases)
    {
        // Quiet but for the last sample.
        const auto file = writeAudio ("long.wav", juce::WavAudioFormat(), 1, c.frames,
                                      [&c] (int, juce::int64 f) { return f == c.frames - 1 ? 0.5f : 0.0f; }, 8);
        AudioWaveformBuffer buffer;
        ASSERT_TRUE (buffer.loadFromFile (file));
        EXPECT_EQ (buffer.getNumSamples(), c.frames);
        EXPECT_EQ (buffer.getSamplesPerPeak(), c.perPeak);
        EXPECT_LE ((juce::int64) buffer.getNumPeaks(), AudioWaveformBuffer::maxPeaks);
        // The range's end is exclusive, so this asks for the last sample alone. The tolerance
        // covers a step of 8-bit audio, 1/128 or about 0.008; a lost tail would give 0.
        EXPECT_NEAR (buffer.peakOver (c.frames - 1, c.frames), 0.5f, 0.01f);
        EXPECT_EQ (buffer.peakOver (0, c.frames / 2), 0.0f);
    }
}

// A WAV header over a few samples, its data chunk claiming `claimed` 8-bit mono samples.
juce::MemoryBlock wavClaiming (juce::uint32 claimed, int held)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt (36 + held);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);     // PCM
    out.writeShort (1);     // mono
    out.writeInt (8000);    // sample rate
    out.writeInt (8000);    // bytes per second
    out.writeShort (1);     // bytes per frame
    out.writeShort (8);     // bits
    out.write ("data", 4);
    out.writeInt ((int) claimed);
    // 8-bit WAV samples are unsigned around 128, so 0xff is 127/128 and 0x01 is -127/128: a peak
    // of about 0.99.
    for (int i = 0; i < held; ++i)
        out.writeByte ((char) (i % 2 == 0 ? 0xff : 0x01));
    return out.getMemoryBlock();
}

// A FLAC stream header and no frames, claiming 2^36 - 1 samples.
juce::MemoryBlock flacClaimingTwoToTheThirtySix()
{
    // Fields run across byte borders, high bits first. 0x0ac44 is 44100 in 20 bits; the 0 after it
    // holds three bits of channels less one and the first bit of the sample size less one. The
    // next four ones complete that to 01111, which is 15 and so 16 bits. The 36 ones left are the
    // sample count.
    const juce::uint8 bytes[] = {
        'f', 'L', 'a', 'C', 0x80, 0, 0, 34,            // the last block: stream information
        0x10, 0x00, 0x10, 0x00,                          // blocks of 4096 samples
        0, 0, 0, 0, 0, 0,                                // frame sizes unknown
        0x0a, 0xc4, 0x40,                                // 44100 Hz, mono, then 16 bits ...
        0xff, 0xff, 0xff, 0xff, 0xff,                    // ... and 2^36 - 1 samples (36 bits)
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // no signature
    };
    return { bytes, sizeof (bytes) };
}

// Headers claiming far more samples than their files hold (the readers give silence past the
// end, for minutes or hours): only what the file can hold is read.
TEST (AudioLaneGuiTest, AHeaderClaimingMoreThanTheFileHoldsReadsOnlyWhatTheFileCanHold)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        juce::int64 mostSamples;
    };
    // The WAVs are 44 header bytes and 64 samples, 108 bytes, and at one byte a sample cannot hold
    // more than 108. The FLAC is 42 bytes, allowed 8192 samples for each: 344064.
    const Case cases[] = {
        { "claims.wav", wavClaiming (340000000u, 64), 108 },
        { "claims-4g.wav", wavClaiming (0xfffffff0u, 64), 108 },
        { "claims.flac", flacClaimingTwoToTheThirtySix(), 42 * 8192 },
    };
    for (const auto& c : cases)
    {
        const auto file = quill::test::getTempFolder().getChildFile (c.name);
        ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        AudioWaveformBuffer buffer;
        const bool loaded = buffer.loadFromFile (file);
        // Checked whether or not the load succeeds: refusing such a file is acceptable here, but a
        // load that reports success must have samples.
        EXPECT_LE (buffer.getNumSamples(), c.mostSamples) << c.name;
        if (loaded)
            EXPECT_GT (buffer.getNumSamples(), 0) << c.name;
    }

    // The samples the WAV does hold are all there.
    const auto file = quill::test::getTempFolder().getChildFile ("claims.wav");
    // Reads again the claims.wav written in the loop. From 64 to 108 samples may be reported,
    // because the bound counts the header's bytes too.
    AudioWaveformBuffer buffer;
    ASSERT_TRUE (buffer.loadFromFile (file));
    EXPECT_GE (buffer.getNumSamples(), 64);
    EXPECT_NEAR (buffer.peakOver (0, 64), 0.99f, 0.02f);
}
} // namespace audio_lane_gui_test
} // namespace
} // namespace nox
