/*
 * Paints stock JUCE widgets in flat colours and fixed fonts on top of the first JUCE
 * look-and-feel. The constructor loads the default colours, which widgets look up by id; the
 * drawing methods use those or the shared field and button colours directly. Text fonts come from
 * numbered styles of the font table. When JUCE asks for a typeface, the family name first goes
 * through the platform's font map, and the base class then loads the result.
 */
#include "engine/gui/VexaLookAndFeel.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "engine/platform/FontFamilyMap.h"

VexaLookAndFeel::VexaLookAndFeel()
{
    // "Tahoma" is not installed here, and a missing family draws nothing: name its stand-in.
    setDefaultSansSerifTypefaceName (platform::FontFamilyMap::resolve ("Tahoma"));

    // These are defaults: a colour set on a component itself takes precedence over them.
    setColour (juce::Label::textColourId, juce::Colour (0xff333333));
    setColour (juce::TextEditor::textColourId, juce::Colour (0xff333333));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff666666));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff0078de));
    setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0xffff0000));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xffcccccc));
    setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    // The toggle button and combo box are drawn from the same field colours, so changing one of
    // these members alters boxes and pop-up menus together.
    setColour (juce::ComboBox::backgroundColourId, fieldBackground);
    setColour (juce::ComboBox::textColourId, fieldText);
    setColour (juce::ComboBox::arrowColourId, fieldText);
    setColour (juce::ComboBox::buttonColourId, fieldText);
    setColour (juce::ComboBox::outlineColourId, fieldText);
    setColour (juce::PopupMenu::backgroundColourId, fieldBackground);
    setColour (juce::PopupMenu::textColourId, fieldText);

    // Has no effect on this platform, whose alerts are always drawn by the look-and-feel.
    setUsingNativeAlertWindows (true);
}

VexaLookAndFeel::~VexaLookAndFeel() = default;

juce::Typeface::Ptr VexaLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto family = font.getTypefaceName();
    const auto resolved = platform::FontFamilyMap::resolveList (family);
    // An unchanged name needs no new font, so the request goes on as it came.
    if (resolved == family)
        return LookAndFeel_V1::getTypefaceForFont (font);

    // Changes a copy, as the caller's font is const; the copy carries its height and style over to
    // the mapped family.
    juce::Font mapped (font);
    mapped.setTypefaceName (resolved);
    return LookAndFeel_V1::getTypefaceForFont (mapped);
}

void VexaLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height,
                                     bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                     bool isMouseOver, bool)
{
    // The size across the direction of travel. Groove and grip are derived from it, so one
    // calculation serves both orientations.
    const auto thickness = (float) (isScrollbarVertical ? width : height);

    g.setColour (juce::Colour (0xff333333));
    g.fillRect (x, y, width, height);

    // Centres a groove 4 pixels wide: a thickness of 16 gives an inset of 6 and leaves 16 - 12 =
    // 4. The same inset shortens the groove at both ends, and a bar too short for that gets a
    // length of zero.
    const auto inset = (thickness - 4.0f) / 2.0f;
    const juce::Rectangle<float> track { (float) x + inset, (float) y + inset,
                                         juce::jmax ((float) width - 2.0f * inset, 0.0f),
                                         juce::jmax ((float) height - 2.0f * inset, 0.0f) };
    g.setColour (juce::Colour (0xff111111));
    g.fillRoundedRectangle (track, 1.0f);

    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<float> (2.0f, (float) thumbStartPosition, (float) width - 4.0f, (float) thumbSize)
                           : juce::Rectangle<float> ((float) thumbStartPosition, 2.0f, (float) thumbSize, (float) height - 4.0f);

    g.setColour (juce::Colour (0x66000000));
    // The shadow goes under the opaque thumb, so only the part sticking out to the right and below
    // stays visible.
    g.fillRoundedRectangle (thumb.translated (2.0f, 2.0f), 6.0f);

    g.setColour (isMouseOver ? juce::Colour (0xff919191) : juce::Colour (0xff666666));
    g.fillRoundedRectangle (thumb, 6.0f);

    g.setColour (juce::Colour (0x22ffffff));
    // The wider light line must come first: the narrower dark one then covers its middle and
    // leaves a faint light rim on either side.
    g.drawRoundedRectangle (thumb, 6.0f, 2.0f);
    g.setColour (juce::Colour (0xaa000000));
    g.drawRoundedRectangle (thumb, 6.0f, 1.0f);

    const auto p = (float) juce::roundToInt ((float) thumbStartPosition + (float) (thumbSize - 8) / 2.0f);
    // The lines take the middle 40 percent of the bar: a thickness of 20 gives a length of 8
    // starting at 6.
    const auto gripLength = 0.4f * thickness;
    const auto offset = (thickness - gripLength) / 2.0f;
    g.setColour (juce::Colour (0x33ffffff));
    for (int i = 0; i < 3; ++i)
    {
        const auto along = p + 4.0f * (float) i;
        if (isScrollbarVertical)
            g.fillRect (juce::Rectangle<float> (offset, along, gripLength, 1.0f));
        else
            g.fillRect (juce::Rectangle<float> (along, offset, 1.0f, gripLength));
    }
}

// Ignores the background colour passed in and the pressed flag, so a colour set on a single button
// does not show and a press by itself changes nothing here.
void VexaLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool)
{
    g.setColour (shouldDrawButtonAsHighlighted ? buttonFillHighlighted : buttonFill);
    g.fillAll();
    g.setColour (shouldDrawButtonAsHighlighted ? buttonBorderHighlighted : buttonBorder);
    g.drawRect (0, 0, button.getWidth(), button.getHeight());
}

juce::Font VexaLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return gfx::getFont (gfx::FontStyle::style0);
}

void VexaLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont (button, button.getHeight());
    g.setFont (font);

    auto colour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                              : juce::TextButton::textColourOffId);
    if (! button.isEnabled())
        colour = colour.withMultipliedAlpha (0.5f);
    g.setColour (colour);

    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto corner = juce::jmin (w, h) / 2;
    const auto n = juce::roundToInt (font.getHeight() * 0.6f);
    // Each side margin is capped at 60 percent of the font height, and a side joined to another
    // button gets a smaller one. In a button 80 by 24 the corner is 12, so a free side gets 2 + 6
    // = 8 and a joined side 2 + 3 = 5; a font 15 high would cap both at 9.
    const auto left = juce::jmin (n, 2 + corner / (button.isConnectedOnLeft() ? 4 : 2));
    const auto right = juce::jmin (n, 2 + corner / (button.isConnectedOnRight() ? 4 : 2));
    // At most 4 pixels above and below; a button 10 high gets 3.
    const auto vertical = juce::jmin (4, juce::roundToInt ((float) h * 0.3f));
    const auto textWidth = w - left - right;

    // A word a little too wide for its button is squeezed to fit rather than losing its last
    // letters; one far too wide still ends in an ellipsis.
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), left, vertical, textWidth, h - 2 * vertical,
                          juce::Justification::centred, 1, 0.7f);
}

// Draws just the box and its mark. The button's own text is left out, so a caption has to come
// from another component, and a disabled button looks like an enabled one.
void VexaLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    g.setColour (fieldBackground);
    g.fillAll();
    g.setColour (fieldBorder);
    // One pixel in from the edge, so a rim of the background stays visible around the border.
    g.drawRect (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0));

    if (button.getToggleState())
    {
        g.setColour (fieldText);
        g.drawText ("x", 0, 0, w, h, juce::Justification::centred, false);
    }
}

// Only the alert title has a style of its own; a change to style0 reaches alert text, pop-up
// menus, labels and text buttons at once.
juce::Font VexaLookAndFeel::getAlertWindowTitleFont()   { return gfx::getFont (gfx::FontStyle::style20); }
juce::Font VexaLookAndFeel::getAlertWindowFont()        { return gfx::getFont (gfx::FontStyle::style0); }
juce::Font VexaLookAndFeel::getAlertWindowMessageFont() { return gfx::getFont (gfx::FontStyle::style0); }
juce::Font VexaLookAndFeel::getPopupMenuFont()          { return gfx::getFont (gfx::FontStyle::style0); }
juce::Font VexaLookAndFeel::getLabelFont (juce::Label&) { return gfx::getFont (gfx::FontStyle::style0); }

// Draws the frame and the field without an arrow, and looks the same whether pressed or not; the
// selected text is drawn by the combo box's label.
void VexaLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                    int buttonW, int buttonH, juce::ComboBox&)
{
    g.setColour (fieldBorder);
    g.drawRect (0, 0, width, height);
    g.setColour (fieldBackground);
    g.fillRect (1, 1, juce::jmax (width - 2, 0), juce::jmax (height - 2, 0));
    // Covers the button's interior with the field colour, so it blends into the field.
    g.fillRect (buttonX + 1, buttonY + 1, juce::jmax (buttonW - 2, 0), juce::jmax (buttonH - 2, 0));
}

void VexaLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The text keeps the context's colour, which is black at the start of a paint.
    g.fillAll (juce::Colours::white);
    gfx::setFont (g, gfx::FontStyle::style1);
    // One line, cut off without an ellipsis when too wide. A tip under 8 pixels in either
    // direction gets an empty text area, not a negative one.
    g.drawText (text, 4, 4, juce::jmax (width - 8, 0), juce::jmax (height - 8, 0),
                juce::Justification::centredLeft, false);
}
