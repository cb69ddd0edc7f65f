/*
 * Lays out and paints the header of an audio staff, and holds the painting and wiring helpers that
 * both kinds of header share. A press on the name opens the properties panel over the row. The
 * panel then closes through its own callback, or through the outside-click watcher, which submits
 * the edit first.
 */
#include "products/nox/editor/AudioLaneHeader.h"

#include "engine/gfx/FontTable.h"
#include "products/nox/core/TrackStyleSvc.h"

namespace nox
{
AudioLaneHeader::AudioLaneHeader (Staff s, Score& score, INoxara& noxara, TrackStyleSvc& st)
    : nameLabel (s), solo (s, score, noxara), mute (s, noxara), panel (s, noxara, st), staff (s), styles (st)
{
    wireNameAndPanel (*this, *this, nameLabel, solo, mute, panel, watcher);
}

// The callbacks keep a reference to the panel, so it must exist whenever the label or the watcher
// can still call them.
void AudioLaneHeader::wireNameAndPanel (juce::Component& owner, gui::MessageListener& listener, TrackNameLabel& label,
                                        header::BtnSolo& solo, header::BtnMute& mute, TrackPropsPanel& panel,
                                        ClickOutsideWatcher& watcher)
{
    label.onClick = [&panel] (const juce::MouseEvent&)
    {
        // Shown first: a hidden panel cannot take the keyboard. Typing then replaces the name.
        panel.setVisible (true);
        panel.toFront (true);
        auto& field = panel.getNameEditor();
        field.grabKeyboardFocus();
        // All of it chosen, from the end back to the start, so the field shows the start.
        field.moveCaretToEnd (false);
        field.moveCaretToTop (true);
    };
    owner.addAndMakeVisible (label);
    owner.addAndMakeVisible (solo);
    owner.addAndMakeVisible (mute);
    solo.addListener (&listener);
    mute.addListener (&listener);
    panel.onClose = [&panel] { panel.setVisible (false); };
    // Added without being shown, so the panel stays hidden until the label is pressed.
    owner.addChildComponent (panel);
    watcher.setTarget (&panel);
    watcher.onClickOutside = [&panel]
    {
        panel.submitAndClose();
        // Hides the panel whether or not submitting has already run onClose.
        panel.setVisible (false);
    };
}

void AudioLaneHeader::resized()
{
    const auto w = getWidth();
    nameLabel.setBounds (10, 4, w - 10, 20);
    solo.setBounds (8, 30, header::HeaderButton::size, header::HeaderButton::size);
    mute.setBounds (29, 30, header::HeaderButton::size, header::HeaderButton::size);
    panel.setBounds (5, 0, w - 10, TrackPropsPanel::panelHeight);
}

void AudioLaneHeader::paint (juce::Graphics& g)
{
    // The text starts at x 10, so taking 14 off the width leaves 4 px free at the right: a 200 px
    // header gives 186 px of text, ending at 196. The lower bound keeps a very narrow header from
    // a negative width.
    paintFace (g, staff, styles, getWidth(), std::max (getWidth() - 14, 0), getHeight());
}

void AudioLaneHeader::paintFace (juce::Graphics& g, const Staff& staff, TrackStyleSvc& styles, int areaWidth,
                                 int textWidth, int height)
{
    const auto style = styles.resolve (staff);
    const juce::Rectangle<int> area (0, 0, areaWidth, height);

    g.setColour (juce::Colour (backgroundColour));
    g.fillRect (area);
    // The tint is only a fifth opaque, so the dark fill has to go under it first.
    g.setColour (style.backgroundColor.withAlpha (0.2f));
    g.fillRect (area);
    g.setColour (style.backgroundColor);
    g.fillRect (0, 0, 5, height);

    // Centres the 48 px icon in what the 5 px stripe leaves, hence 53: an area 200 px wide puts
    // its left edge at 5 + 147 / 2 = 78. A style without an icon draws none.
    if (style.iconId.has_value())
        styles.drawIconWidthHeight (g, *style.iconId, 5 + (areaWidth - 53) / 2, 60, 48.0f);

    g.setColour (juce::Colours::white);
    g.setFont (gfx::getFont (gfx::FontStyle::style14));
    g.drawText (staff.tree[Staff::name].toString(), juce::Rectangle<int> (10, 4, textWidth, std::max (height - 8, 0)),
                juce::Justification::topLeft, true);
}
} // namespace nox
