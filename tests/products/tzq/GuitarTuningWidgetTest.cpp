/*
 * Checks six pitch selectors against the tuning text in the state: a pick rewrites that text, and
 * a change of the text updates the selectors.
 */
#include "products/tzq/GuitarTuningWidget.h"

#include "WindowFixtures.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace guitar_tuning_widget_test
{
TEST (GuitarTuningWidgetTest, SelectorsWriteTheirStringAndFollowTheTuning)
{
    State state;
    state.setGuitarTuning ({});
    GuitarTuningWidget widget (state);
    widget.setSize (368, 124);

    // String 6 at the left, string 1 at the right: c = (368 - 40) / 6 = 54.
    EXPECT_EQ (widget.getSelectorForString (6).getBounds(), juce::Rectangle<int> (0, 0, 54, 56));
    // The right-most of six columns starts at 5 * (54 + 8) = 310.
    EXPECT_EQ (widget.getSelectorForString (1).getBounds(), juce::Rectangle<int> (310, 0, 54, 56));
    EXPECT_EQ (widget.getSelectorForString (6).getComboBox().getText(), "E3");

    // Counts from here on, so setting the initial tuning is not included.
    test::PropertyWrites writes (state.getTree());
    widget.getSelectorForString (6).getComboBox().setSelectedId (38 + 1, juce::sendNotificationSync);
    EXPECT_EQ (state.getTree()[State::guitarTuning].toString(), "64,59,55,50,45,38");
    EXPECT_EQ (writes[State::guitarTuning], 1);

    state.getTree().setProperty (State::guitarTuning, "62,57,54,50,45,38", nullptr);
    EXPECT_EQ (widget.getSelectorForString (1).getComboBox().getText(), "D5");
    EXPECT_EQ (widget.getSelectorForString (3).getComboBox().getText(), "F#4");
    // The second write is the test's own. Selectors that follow the tuning must not write it back,
    // or the count would be higher.
    EXPECT_EQ (writes[State::guitarTuning], 2);
}
} // namespace guitar_tuning_widget_test
} // namespace
} // namespace tzq
