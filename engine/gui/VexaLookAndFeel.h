#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one look-and-feel of the application's standard components: white fields with dark
// grey text and thin borders, blue-accented buttons and the fonts of the font table. The
// application object makes it the desktop default.
class VexaLookAndFeel : public juce::LookAndFeel_V1
{
public:
    VexaLookAndFeel();
    ~VexaLookAndFeel() override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowFont() override;
    // The alert window of this framework version draws its message in this font.
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getLabelFont (juce::Label& label) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;
    // Every font's family goes through the family map first: a missing family draws nothing.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    const juce::Colour buttonBorderHighlighted { 0xff0078d7 };
    const juce::Colour buttonFillHighlighted { 0xffe5f1fb };
    const juce::Colour fieldBackground { 0xffffffff };
    const juce::Colour fieldBorder { 0xff333333 };
    const juce::Colour buttonFill { 0xffe1e1e1 };
    const juce::Colour buttonBorder { 0xffadadad };
    const juce::Colour fieldText { 0xff333333 };
};
