#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A one-line text field for names in tool windows, in the kit's font style 14 and a dark or
// a light colour theme.
class DarkTextEditor : public juce::TextEditor
{
public:
    enum class Theme : int { dark = 0, light = 1 };

    DarkTextEditor();

    // Recolours the field at once, the text already in it included.
    void setTheme (Theme newTheme);
    Theme getTheme() const { return theme; }

private:
    Theme theme = Theme::dark;
};
