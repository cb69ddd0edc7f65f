/*
 * Renders small JSON clips and checks the exact pixels, so note geometry is pinned without
 * reference images. The helpers parse a clip, draw it on white and report which pixels or rows are
 * black. Image heights in the tests that draw notes are whole multiples of the number of pitch
 * rows, so a row's edges fall on pixel edges. The last test checks the note walk for flat clips by
 * itself, without an image.
 */
#include "products/crv/CrvMidiClipPreviewRenderer.h"

#include "support/Pixels.h"

#include <gtest/gtest.h>

namespace
{
namespace crv_preview_test
{
using crv::CrvMidiClipPreviewRenderer;

const juce::Colour paper { 0xffffffff };

juce::Image render (const juce::var& clip, int w, int h)
{
    // Starts fully transparent, so a pixel the renderer failed to cover differs from the paper as
    // well as from ink.
    juce::Image image (juce::Image::ARGB, w, h, true);
    CrvMidiClipPreviewRenderer::renderToImage (clip, image, paper);
    return image;
}

juce::var json (const char* text)
{
    return juce::JSON::parse (juce::String (text));
}

// Needs exact opaque black: a blended edge pixel counts neither as ink nor as paper.
bool isInk (const juce::Image& image, int x, int y)
{
    return quill::test::argbAt (image, x, y) == 0xff000000;
}

// Which rows of the image hold any ink, as a string of '#' and '.' from the top.
std::string inkedRows (const juce::Image& image)
{
    std::string rows;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool any = false;
        for (int x = 0; x < image.getWidth(); ++x)
            any = any || isInk (image, x, y);
        // A single black pixel is enough to mark the row.
        rows += any ? '#' : '.';
    }
    return rows;
}

TEST (CrvClipPreview, OneImportNoteFillsTheFifthOfEightRowsAcrossTheWidth)
{
    const auto image = render (json (R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 60, "duration": 256}]}]})"), 40,
                               16);
    // A lone pitch 60 is widened to 57 to 64, which puts it in row 4 counted from 0. At 16 / 8 = 2
    // pixels per row, that is pixel rows 8 and 9.
    EXPECT_EQ (inkedRows (image), "........##......");
    for (int x = 0; x < 40; ++x)
        EXPECT_TRUE (isInk (image, x, 8) && isInk (image, x, 9)) << x;
}

TEST (CrvClipPreview, PitchRangeIsWidenedToEightRowsAndKeptInsideTheMidiRange)
{
    struct Case
    {
        int pitch;
        int row; // from the top, of 8
    };
    // Near the ends the range is shifted, not cut. Pitch 2 would get -1 to 6, which becomes 0 to 7
    // and puts it in row 7 - 2 = 5. Pitch 126 gets 120 to 127, hence row 1.
    const Case cases[] { { 2, 5 }, { 0, 7 }, { 126, 1 }, { 127, 0 } };
    for (const auto& c : cases)
    {
        // The joined String is a temporary, but it lives until json() has returned, so the raw
        // pointer stays valid for the parse.
        const auto clip = json ((R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": )" + juce::String (c.pitch)
                                 + R"(, "duration": 10}]}]})")
                                    .toRawUTF8());
        // At 8 pixels high, one character stands for one pitch row.
        std::string expected (8, '.');
        expected[(size_t) c.row] = '#';
        EXPECT_EQ (inkedRows (render (clip, 8, 8)), expected) << c.pitch;
    }

    // A wide range keeps one row per pitch: 60 on top, 48 at the bottom of 13 rows.
    const auto wide = render (json (R"({"staffList": [{"noteList": [
        {"relativeTicks": 0, "pitch": 60, "duration": 10}, {"relativeTicks": 10, "pitch": 48, "duration": 10}]}]})"),
                              20, 13);
    EXPECT_EQ (inkedRows (wide), "#...........#");
    // 20 ticks on 20 pixels: the first note covers columns 0 to 9 and the second starts at column
    // 10, so a note's end column is exclusive.
    EXPECT_TRUE (isInk (wide, 0, 0) && ! isInk (wide, 10, 0));
    EXPECT_TRUE (isInk (wide, 10, 12) && ! isInk (wide, 9, 12));
}

TEST (CrvClipPreview, ScorePayloadIsScaledToTheWholeSelectionSoTrailingEmptyBarsStayBlank)
{
    // Two 4/4 bars, a quarter note at the start of the first: the first eighth of the width.
    const auto clip = json (R"({"barList": [{"barNumber": 1, "meter": "4/4", "length": 1024},
                                            {"barNumber": 2, "meter": "4/4", "length": 1024}],
        "staffList": [{"staffBarList": [{"barNumber": 1, "potList": [
            {"position": 0, "duration": 256, "noteList": [{"pitch": 64}]}]}]}]})");
    const auto image = render (clip, 80, 8);
    // 80 pixels for 2048 ticks make 256 ticks 10 pixels wide, and the row is one pixel high, hence
    // 10 black pixels.
    EXPECT_EQ (quill::test::countPixels (image, { 0, 0, 10, 8 }, [] (juce::Colour c) { return c.getARGB() == 0xff000000; }), 10);
    EXPECT_EQ (quill::test::countPixelsUnlike (image, { 10, 0, 70, 8 }, paper), 0);

    // The same note as an import clip is scaled to its own end: the whole width.
    const auto import = render (json (R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 64, "duration": 256}]}]})"),
                                80, 8);
    // Pitch 64 alone falls in row 4, and its 256 ticks are the whole length of the clip.
    EXPECT_EQ (quill::test::countPixelsUnlike (import, { 0, 4, 80, 1 }, juce::Colours::black), 0);
}

TEST (CrvClipPreview, AVeryShortNoteIsOnePixelWide)
{
    // The zero-length note counts as one tick, which at 50 pixels for 10000 ticks is 0.005 pixel
    // wide. Pitches 60 and 62 widen to 58 to 65, so 62 is in row 3.
    const auto image = render (json (R"({"staffList": [{"noteList": [
        {"relativeTicks": 0, "pitch": 60, "duration": 10000}, {"relativeTicks": 5000, "pitch": 62, "duration": 0}]}]})"),
                               50, 8);
    int inked = 0;
    for (int x = 0; x < 50; ++x)
        inked += isInk (image, x, 3) ? 1 : 0;
    EXPECT_EQ (inked, 1);
}

TEST (CrvClipPreview, ClipsWithoutNotesLeaveTheBackground)
{
    // In turn: a bar list without bar objects, no staves, a pitch above 127 beside a note that is
    // not an object, an array at the top, and a plain string.
    const char* clips[] {
        R"({"barList": [1, "x"], "staffList": [{"staffBarList": [{"barNumber": 1, "potList": [
            {"position": 0, "duration": 256, "noteList": [{"pitch": 64}]}]}]}]})",
        R"({"staffList": []})",
        R"({"staffList": [{"noteList": [{"relativeTicks": 0, "pitch": 128, "duration": 10}, [0, 60, 10]]}]})",
        R"([{"staffList": []}])",
        R"("text")",
    };
    for (const auto* text : clips)
    {
        const auto image = render (json (text), 12, 6);
        EXPECT_EQ (quill::test::countPixelsUnlike (image, image.getBounds(), paper), 0) << text;
    }
}

TEST (CrvClipPreview, FlatImportWalkVisitsEveryNoteWithAtLeastOneTick)
{
    std::vector<std::tuple<double, double, int>> seen;
    crv::forEachNoteInFlatImportStaffList (json (R"([{"noteList": [{"relativeTicks": 5, "pitch": 60, "duration": 0},
        {"relativeTicks": 7, "pitch": -1, "duration": 3}]}, 4, {"noteList": [{"relativeTicks": "9", "pitch": 61.9, "duration": 2}]}])"),
                                           [&seen] (double s, double e, int p) { seen.emplace_back (s, e, p); });
    // Duration 0 becomes one tick, so 5 ends at 6. Pitch -1 and the staff that is just 4 are
    // skipped, the text "9" is read as a number, and 61.9 is cut to 61.
    const std::vector<std::tuple<double, double, int>> expected { { 5.0, 6.0, 60 }, { 9.0, 11.0, 61 } };
    EXPECT_EQ (seen, expected);

    // The callback empties the list, so two remaining entries show it was not called.
    crv::forEachNoteInFlatImportStaffList (json (R"({"noteList": []})"), [&seen] (double, double, int) { seen.clear(); });
    EXPECT_EQ (seen.size(), 2u) << "not an array";
}
} // namespace crv_preview_test
} // namespace
