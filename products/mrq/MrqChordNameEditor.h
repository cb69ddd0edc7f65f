#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace mrq
{
// The white one-line field in which the chord name and the bass note are typed on the
// fingerboard card.
class MrqChordNameEditor : public juce::TextEditor
{
public:
    MrqChordNameEditor();

    // The field's font at that height.
    void setFontHeight (float height);
};
} // namespace mrq
