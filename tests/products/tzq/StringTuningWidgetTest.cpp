/*
 * Checks one string's pitch selector: its labels, its 128 items, and that a pick is reported while
 * setting the value from code is not.
 */
#include "products/tzq/StringTuningWidget.h"


#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace string_tuning_widget_test
{
TEST (StringTuningWidgetTest, LabelsCountTheOctaveAsPitchOverTwelve)
{
    // Pitch 63 is 5 * 12 + 3, the fourth name of octave 5: D#5.
    const std::pair<int, const char*> cases[] { { 60, "C5" }, { 64, "E5" }, { 40, "E3" }, { 38, "D3" },
                                                { 0, "C0" },  { 63, "D#5" }, { 127, "G10" } };
    for (const auto& [pitch, label] : cases)
        EXPECT_EQ (StringTuningWidget::midiToLabel (pitch), label) << pitch;
}

TEST (StringTuningWidgetTest, ItemsArePitchPlusOneAndOnlyAPickCallsBack)
{
    StringTuningWidget widget (6);
    auto& box = widget.getComboBox();
    ASSERT_EQ (box.getNumItems(), 128);
    // JUCE uses item id 0 for no selection, so pitch 0 needs id 1.
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemText (38), "D3");

    std::vector<int> picked;
    widget.onPitchChanged = [&picked] (int pitch) { picked.push_back (pitch); };
    widget.setSelectedMidiPitch (40);
    EXPECT_EQ (box.getText(), "E3");
    EXPECT_TRUE (picked.empty());

    // Id 39 is pitch 38; the callback gets the pitch.
    box.setSelectedId (38 + 1, juce::sendNotificationSync);
    EXPECT_EQ (picked, std::vector<int> { 38 });
}
} // namespace string_tuning_widget_test
} // namespace
} // namespace tzq
