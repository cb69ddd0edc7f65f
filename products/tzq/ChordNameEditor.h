#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tzq
{
// The one-line field over the diagram's name in which the user types a chord name.
class ChordNameEditor : public juce::TextEditor
{
public:
    ChordNameEditor();

    // "Arial" Bold at that height.
    void setFontHeight (float height);

    // Called, when set, on the Return key and whenever the field loses the keyboard focus.
    std::function<void()> onCommit;

    // A disabled field (a lookup on its way, or a failed one) lets clicks through to the name
    // under it, whose next click opens the field again.
    void enablementChanged() override;
};
} // namespace tzq
