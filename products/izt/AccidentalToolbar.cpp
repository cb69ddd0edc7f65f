/*
 * Builds the accidental buttons and keeps their lit state in step with the active group in the
 * shared state. A click appends to that group through State; the property change returns through
 * the tree listener, and syncFromActiveGroup sets the buttons from the group. Icons are parsed
 * once, during construction, and drawn by each button's paint callback.
 */
#include "products/izt/AccidentalToolbar.h"

#include <algorithm>

namespace izt
{
AccidentalToolbar::AccidentalToolbar (State stateToShare) : state (std::move (stateToShare)), tree (state.getTree())
{
    // The buttons must exist before the sync, which dereferences every slot's button.
    buildButtons();
    syncFromActiveGroup();
    tree.addListener (this);
}

AccidentalToolbar::~AccidentalToolbar()
{
    tree.removeListener (this);
}

void AccidentalToolbar::buildButtons()
{
    for (int i = 0; i < buttonCount; ++i)
    {
        auto& slot = slots[(size_t) i];
        // The slot index equals the enum value, which getButton relies on.
        slot.type = static_cast<Accidental::Type> (i);
        // The icons are black glyphs; on the dark buttons they are drawn white.
        if (const auto xml = juce::parseXML (Accidental (slot.type).getSvgContent()))
            slot.icon = juce::Drawable::createFromSVG (*xml);
        if (slot.icon != nullptr)
            slot.icon->replaceColour (juce::Colours::black, juce::Colours::white);

        slot.button = std::make_unique<GadgetButton>();
        auto& button = *slot.button;
        button.text = {};
        button.mode = GadgetButton::Mode::toggle;
        button.cornerRadius = 0.0f;
        // Capturing the slot by reference holds because slots is a fixed array inside this
        // non-copyable component, so its elements do not move.
        button.onPaint = [this, &slot] (juce::Graphics& g) { paintIcon (g, slot); };
        button.onClick = [this, type = slot.type] { addAccidentalToActiveGroup (Accidental (type)); };
        addAndMakeVisible (button);
    }
    layoutButtons();
}

void AccidentalToolbar::paintIcon (juce::Graphics& g, const Slot& slot) const
{
    if (slot.icon == nullptr)
        return;
    const auto bounds = slot.button->getLocalBounds().toFloat();
    const juce::Rectangle<float> inner (bounds.getX() + 3.0f, bounds.getY() + 3.0f, std::max (bounds.getWidth() - 6.0f, 0.0f),
                                        std::max (bounds.getHeight() - 6.0f, 0.0f));
    // A 40-pixel button has 34 pixels inside its 3-pixel margins: Sharp gets a square of 34 * 0.9
    // = 30.6, Plus one of 17.
    const auto side = inner.getHeight() * Accidental (slot.type).getIconSizeRatio();
    const auto square = juce::Rectangle<float> (side, side).withCentre (inner.getCentre());
    slot.icon->drawWithin (g, square, juce::RectanglePlacement::centred, 1.0f);
}

void AccidentalToolbar::layoutButtons()
{
    // Even indices go left and odd ones right: index 5 lands at x = 48, y = 96.
    for (int i = 0; i < buttonCount; ++i)
        slots[(size_t) i].button->setBounds (buttonPitch * (i % 2), buttonPitch * (i / 2), buttonSize, buttonSize);
}

void AccidentalToolbar::addAccidentalToActiveGroup (Accidental accidental)
{
    // The change is made on a local copy and reaches the state only through the setter below.
    auto group = state.getActiveAccidentalGroup();
    group.addAccidental (accidental);
    state.setActiveAccidentalGroup (group);
}

void AccidentalToolbar::syncFromActiveGroup()
{
    const auto group = state.getActiveAccidentalGroup();
    const auto& types = group.getAccidentals();
    // Only presence counts, so a group holding the same accidental twice lights its button just as
    // one does.
    for (auto& slot : slots)
        slot.button->setPressed (std::find (types.begin(), types.end(), slot.type) != types.end());
}

void AccidentalToolbar::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == State::activeAccidentalGroup)
        syncFromActiveGroup();
}
} // namespace izt
