#pragma once

#include "products/qwl/QwlChoiceRow.h"

namespace qwl
{
// Four buttons side by side for "Beams2" to "Beams5", each showing a stem with its beams: a
// press writes its name into "beams", and only the button of the state's value is lit.
class QwlBeamsWidget : public QwlChoiceRow
{
public:
    explicit QwlBeamsWidget (QwlState state);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlBeamsWidget)
};
} // namespace qwl
