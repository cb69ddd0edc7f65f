/*
 * Checks how a scroll manager keeps its position between 0 and the content size less the viewport
 * size, and when it reports. A new position or size is clamped first and then sent through
 * onChange as one call with all three values. A request that changes nothing stays silent, which
 * lets a bar and a manager call each other without going round in circles.
 */
#include "engine/ui/ScrollMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
namespace scroll_mgr_test
{
namespace
{
using Call = std::array<float, 3>; // position, viewport size, content size

// A manager that has a viewport and content and then starts counting its reports.
struct Recorded
{
    Recorded (float viewport, float content, float position)
    {
        mgr.setViewPortSize (viewport);
        mgr.setContentSize (content);
        mgr.setScrollPos (position);
        mgr.onChange = [this] (float p, float v, float c) { calls.push_back ({ p, v, c }); };
    }

    ui::ScrollMgr mgr;
    std::vector<Call> calls;
};
} // namespace

TEST (ScrollMgrTest, ThePositionStaysWithinZeroAndTheContentBeyondTheViewport)
{
    Recorded r (100, 500, 0);
    EXPECT_EQ (r.mgr.getMaxScrollPos(), 400);

    r.mgr.setScrollPos (450);
    EXPECT_EQ (r.mgr.getScrollPos(), 400);
    EXPECT_EQ (r.calls, (std::vector<Call> { { 400, 100, 500 } }));

    r.mgr.setScrollPos (400);
    // 401 is clamped to 400, the position already held, so the comparison must use the clamped
    // value.
    r.mgr.setScrollPos (401);
    EXPECT_EQ (r.calls.size(), 1u) << "a request that ends where the position is reports nothing";

    r.mgr.setScrollPos (-30);
    EXPECT_EQ (r.mgr.getScrollPos(), 0);
    EXPECT_EQ (r.calls.back(), (Call { 0, 100, 500 }));
}

TEST (ScrollMgrTest, ASizeChangeClampsThePositionAndReportsOnce)
{
    struct Case
    {
        const char* change;
        float viewport, content; // after the change
        float expectedMaximum, expectedPosition;
    };
    // Each case starts at position 300 of at most 400. Content 60 would give 60 - 100 = -40, so
    // the maximum stops at 0. More content leaves the position at 300 but is still reported.
    const Case cases[] {
        { "less content", 100, 250, 150, 150 },
        { "a taller viewport", 400, 500, 100, 100 },
        { "content smaller than the viewport", 100, 60, 0, 0 },
        { "more content", 100, 900, 800, 300 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.change);
        Recorded r (100, 500, 300);
        // A viewport of 100 equals the starting one, so that case changes the content instead.
        if (c.viewport != 100)
            r.mgr.setViewPortSize (c.viewport);
        else
            r.mgr.setContentSize (c.content);

        EXPECT_EQ (r.mgr.getMaxScrollPos(), c.expectedMaximum);
        EXPECT_EQ (r.mgr.getScrollPos(), c.expectedPosition);
        // The single report carries the clamped position, never the new size with the old 300 out
        // of range.
        EXPECT_EQ (r.calls, (std::vector<Call> { { c.expectedPosition, c.viewport, c.content } }));
    }
}

TEST (ScrollMgrTest, TheSameSizeAgainReportsNothing)
{
    Recorded r (100, 500, 200);
    r.mgr.setViewPortSize (100);
    r.mgr.setContentSize (500);
    EXPECT_TRUE (r.calls.empty());
}
} // namespace scroll_mgr_test
} // namespace
