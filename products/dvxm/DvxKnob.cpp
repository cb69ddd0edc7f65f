/*
 * Turns a pointer position on a ring of fifteen options into a key or an interval, and shows the
 * state's current choice as the angle of the needle. A drag goes through optionAt to an option
 * index and through choose into the state tree. The tree then calls valueTreePropertyChanged
 * before the write returns, and that reloads the cached mode, key type and option and turns the
 * needle. The drag code therefore does not set selectedOption itself, and a change written to the
 * tree from elsewhere moves the needle in the same way.
 */
#include "products/dvxm/DvxKnob.h"

#include "EmbeddedResources.h"
#include "engine/music/Interval.h"
#include "products/dvxm/DvxColours.h"

#include <array>
#include <cmath>

namespace dvxm
{
namespace
{
namespace dvx_knob_options
{
// Spelled as Key::getName spells them, because the needle's position and the source key marker are
// found by comparing the two strings.
constexpr std::array<const char*, DvxKnob::numOptions> keyNames {
    "C", "G", "D", "A", "E", "B", "F#", "C#", "Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F"
};
// Shares its index with keyNames: option 8 is Cb in Key mode and -7 in Interval mode.
constexpr std::array<int, DvxKnob::numOptions> intervalNumbers { 0, 1, 2, 3, 4, 5, 6, 7, -7, -6, -5, -4, -3, -2, -1 };

bool isOnDial (int option) { return option >= 0 && option < DvxKnob::numOptions; }
} // namespace dvx_knob_options
} // namespace

// The tree handle and the plate are built from the state member, not from the moved-from argument,
// so state has to stay declared before them.
DvxKnob::DvxKnob (IDrumlish& owner, DvxState stateToShare)
    : tool (owner), state (std::move (stateToShare)), tree (state.getTree())
{
    handle = juce::Drawable::createFromImageData (embedded::resources::dvx_needle_svg, embedded::resources::dvx_needle_svgSize);
    // Null when the image cannot be read; the dial then works without a needle, and later uses of
    // handle test for it.
    if (handle != nullptr)
    {
        handle->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*handle);
    }
    addAndMakeVisible (plate);
    // The face covers the whole dial, so its drags are the dial's.
    plate.addMouseListener (this, false);
    // Loaded once by hand, since the listener reports only later changes.
    setSelectedOptionLocally();
    repaint();
    tree.addListener (this);
}

DvxKnob::~DvxKnob()
{
    tree.removeListener (this);
    plate.removeMouseListener (this);
}

juce::String DvxKnob::getOptionLabel (int option) const
{
    if (! dvx_knob_options::isOnDial (option))
        return {};
    if (mode == DvxState::TransposingMode::Interval)
    {
        const auto number = dvx_knob_options::intervalNumbers[(size_t) option];
        return number == 0 ? juce::String (".") : juce::String (number);
    }
    return juce::String (dvx_knob_options::keyNames[(size_t) option]) + (keyType == dvx::Key::Type::Minor ? "m" : "");
}

bool DvxKnob::optionIsSourceKey (int option) const
{
    // Only the tonic is compared, so a source key of A minor marks A whichever key type the dial
    // shows. Without the hasProperty test an absent source key would read as C major and mark C.
    return mode == DvxState::TransposingMode::Key && dvx_knob_options::isOnDial (option)
        && state.getTree().hasProperty (dvx::IDs::sourceKey)
        && state.getSourceKey().getName() == dvx_knob_options::keyNames[(size_t) option];
}

dvx::Key DvxKnob::optionIndexToKey (int option) const
{
    if (! dvx_knob_options::isOnDial (option))
        return {};
    return dvx::Key::fromName (dvx_knob_options::keyNames[(size_t) option], keyType);
}

std::optional<int> DvxKnob::optionIndexToDegree (int option)
{
    if (! dvx_knob_options::isOnDial (option) || option == 0)
        return std::nullopt;
    return dvx_knob_options::intervalNumbers[(size_t) option];
}

std::optional<int> DvxKnob::optionAt (juce::Point<float> position, juce::Point<float> centre)
{
    const auto dx = (double) (position.x - centre.x);
    const auto dy = (double) (position.y - centre.y);
    if (std::sqrt (dx * dx + dy * dy) <= 10.0)
        return std::nullopt;

    // Zero at twelve o'clock, growing clockwise (y grows downward).
    auto angle = std::fmod (std::atan2 (dy, dx) + juce::MathConstants<double>::halfPi, juce::MathConstants<double>::twoPi);
    // fmod keeps the sign, and the upper left quarter comes out negative: 20 left and 20 up gives
    // -45 degrees, which becomes 315 and, at 24 degrees an option, 13.125, so option 13.
    if (angle < 0.0)
        angle += juce::MathConstants<double>::twoPi;
    return optionAtAngle (angle);
}

int DvxKnob::optionAtAngle (double angle)
{
    // std::round takes halves away from zero, so a point exactly between two options picks
    // the later one; just left of the top rounds up to a full turn, which is the top again.
    const auto option = (int) std::round (angle / (juce::MathConstants<double>::twoPi / numOptions));
    // 350 degrees is 14.58 steps, which rounds to 15 and wraps to 0.
    return option % numOptions;
}

// A stored key or interval number with no place on the dial, such as G#, matches nothing and
// leaves the needle where it was.
void DvxKnob::setSelectedOptionLocally()
{
    mode = state.getTransposingMode();
    keyType = state.getKnobKeyType();
    const auto& tree = state.getTree();

    if (mode == DvxState::TransposingMode::Interval)
    {
        if (! tree.hasProperty (DvxState::selectedInterval))
        {
            selectedOption = 0;
            return;
        }
        const auto number = music::Interval::fromString (tree[DvxState::selectedInterval].toString()).getNumber();
        for (int option = 0; option < numOptions; ++option)
            if (dvx_knob_options::intervalNumbers[(size_t) option] == number)
            {
                selectedOption = option;
                return;
            }
        return;
    }

    const auto name = state.getSelectedKey().getName();
    for (int option = 0; option < numOptions; ++option)
        if (name == dvx_knob_options::keyNames[(size_t) option])
        {
            selectedOption = option;
            return;
        }
}

void DvxKnob::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == dvx::IDs::selectedKey || property == DvxState::selectedInterval
        || property == dvx::IDs::knobKeyType || property == DvxState::transposingMode)
    {
        // The needle turns only through its transform, which resized applies; repaint brings the
        // ring's colour up to date.
        setSelectedOptionLocally();
        resized();
        repaint();
    }
}

// Expects an option from 0 to 14, since the Key branch indexes the table unchecked; optionAt gives
// no other. Writing a value equal to the stored one notifies no listener, so repeated drag events
// on one option change nothing.
void DvxKnob::choose (int option)
{
    auto tree = state.getTree();
    if (state.getTransposingMode() == DvxState::TransposingMode::Interval)
    {
        if (const auto number = optionIndexToDegree (option))
        {
            music::Interval interval (*number, music::Interval::Type::Per);
            // Set through setTypeSafe because not every quality suits every number: a fifth, for
            // one, is never major. The type of lastPressedInterval replaces this one when it is
            // stored.
            interval.setTypeSafe (music::Interval::Type::Per);
            if (tree.hasProperty (DvxState::lastPressedInterval))
                interval.setTypeSafe (music::Interval::fromString (tree[DvxState::lastPressedInterval].toString()).getType());
            tree.setProperty (DvxState::selectedInterval, interval.toString(), nullptr);
        }
        else
        {
            // The top position is stored as absence, which setSelectedOptionLocally reads back as
            // option 0.
            tree.removeProperty (DvxState::selectedInterval, nullptr);
        }
    }
    else
    {
        const auto key = dvx::Key::fromName (dvx_knob_options::keyNames[(size_t) option], state.getKnobKeyType());
        tree.setProperty (dvx::IDs::selectedKey, key.toString(), nullptr);
    }
}

void DvxKnob::mouseDrag (const juce::MouseEvent& e)
{
    // Events also arrive through the plate, so the position is converted to the dial's own
    // coordinates.
    const auto local = e.getEventRelativeTo (this).position;
    const auto option = optionAt (local, getLocalBounds().getCentre().toFloat());
    if (! option)
        return;

    // Has to run before apply, so that the tool finds the new choice in the state.
    choose (*option);

    // Only a change of option after an earlier drag event transposes: the first event after
    // the window opens just takes the needle.
    if (previousDragOption && *previousDragOption != *option)
    {
        repaint();
        if (state.getFlag (DvxState::autoPlay))
            tool.apply (true);
    }
    // Kept after the mouse is released, so a later drag that starts on another option counts as a
    // change.
    previousDragOption = *option;
}

juce::AffineTransform DvxKnob::getHandleTransform() const
{
    if (handle == nullptr)
        return {};
    const auto centre = getLocalBounds().getCentre().toFloat();
    // The transform applies to the handle's untransformed place in the dial.
    const auto bounds = handle->getBounds().toFloat();
    const auto angle = (float) (selectedOption % numOptions) * juce::MathConstants<float>::twoPi / (float) numOptions;
    // The shift to the dial's centre comes first, then the turn about it; in the other order the
    // needle would land off centre. Option 5 turns it by 120 degrees.
    return juce::AffineTransform::translation (centre.x - bounds.getCentreX(), centre.y - bounds.getCentreY())
        .rotated (angle, centre.x, centre.y);
}

void DvxKnob::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (mode == DvxState::TransposingMode::Interval ? dvx::kIntervalBtnColor : juce::Colour (0xff666666));
    // This ring is 4 thick on a radius of 23, so it reaches from 21 to 25; the black outline, 2
    // thick on 25, is drawn second and covers its outer edge.
    g.drawEllipse (w / 2.0f - 25.0f + 2.0f, h / 2.0f - 25.0f + 2.0f, 46.0f, 46.0f, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawEllipse (w / 2.0f - 25.0f, h / 2.0f - 25.0f, 50.0f, 50.0f, 2.0f);
}

void DvxKnob::resized()
{
    plate.setBounds (getLocalBounds());
    if (handle != nullptr)
        handle->setTransform (getHandleTransform());
}
} // namespace dvxm
