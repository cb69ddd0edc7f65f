#pragma once

#include "products/qwl/QwlChoiceRow.h"

#include <array>

namespace qwl
{
// Three buttons side by side for the glissando's line, "Straight", "Wavy" and "Gliss", each
// showing its line: a press writes its name into "lineType", and only the state's one is lit.
class QwlLineTypeWidget : public QwlChoiceRow
{
public:
    explicit QwlLineTypeWidget (QwlState state);

private:
    std::array<juce::Image, 3> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlLineTypeWidget)
};
} // namespace qwl
