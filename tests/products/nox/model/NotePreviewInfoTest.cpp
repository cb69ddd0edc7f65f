/*
 * Checks the small value that carries a bar id, a position and a duration for a note preview. One
 * path builds it from numbers, one sends it through its JSON text and back, and one reads texts of
 * varying quality, so the lower limit on the duration and the unreadable flag are seen from both
 * the constructor and the parser.
 */
#include "products/nox/model/NotePreviewInfo.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace note_preview_info_test
{
namespace
{
TEST (NotePreviewInfoTest, ConstructorRaisesDurationToOne)
{
    const NotePreviewInfo info (4, 96, 0);
    EXPECT_EQ (info.getBarId(), 4);
    EXPECT_EQ (info.getPos(), 96);
    EXPECT_EQ (info.getDur(), 1);
    EXPECT_FALSE (info.isUnreadable());
    // The limit covers negative durations as well as zero: -30 also comes back as 1.
    EXPECT_EQ (NotePreviewInfo (1, 0, -30).getDur(), 1);
}

TEST (NotePreviewInfoTest, RoundTripsThroughItsText)
{
    const NotePreviewInfo info (7, -56, 300);
    const auto text = info.toString();
    EXPECT_TRUE (text.contains ("\"previewBarId\"") && text.contains ("\"previewPos\"") && text.contains ("\"previewDur\""));
    EXPECT_TRUE (text.containsAnyOf ("\r\n")) << "the multi-line layout";

    const auto back = NotePreviewInfo::fromString (text);
    EXPECT_EQ (back.getBarId(), 7);
    EXPECT_EQ (back.getPos(), -56);
    EXPECT_EQ (back.getDur(), 300);
}

TEST (NotePreviewInfoTest, ReadsTextLikeTheDecoder)
{
    // Text that is not a JSON object gives duration 0 together with the unreadable flag. A
    // readable object goes through the same lower limit as the constructor, so "{}" gives 0, 0, 1
    // and a duration of -4 becomes 1.
    const struct
    {
        const char* text;
        int barId, pos, dur;
        bool unreadable;
    } cases[] = {
        { "", 0, 0, 0, true },
        { "not json", 0, 0, 0, true },
        { "[1, 2, 3]", 0, 0, 0, true },
        { "42", 0, 0, 0, true },
        { "{}", 0, 0, 1, false },
        { R"({"previewBarId": 3, "previewPos": 128})", 3, 128, 1, false },
        { R"({"previewBarId": 3, "previewPos": 128, "previewDur": -4})", 3, 128, 1, false },
        { R"({"previewBarId": 2, "previewPos": 0, "previewDur": 512})", 2, 0, 512, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto info = NotePreviewInfo::fromString (c.text);
        EXPECT_EQ (info.getBarId(), c.barId);
        EXPECT_EQ (info.getPos(), c.pos);
        EXPECT_EQ (info.getDur(), c.dur);
        EXPECT_EQ (info.isUnreadable(), c.unreadable);
    }
}
} // namespace
} // namespace note_preview_info_test
} // namespace
} // namespace nox
