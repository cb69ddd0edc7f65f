/*
 * Stores the tempo tray's settings in a TEMPO_STATE tree and fills the missing ones as soon as a
 * handle is made. Enum values go out and come back through small text tables in which the enum's
 * number is the array index, so a table and its enum must keep the same order. The bpm range is
 * held as one text and is rewritten whole when either bound changes.
 */
#include "products/nox/core/NoxTempoState.h"

#include "products/nox/core/TempoBpmViewRange.h"

#include <array>

namespace nox
{
const juce::Identifier NoxTempoState::TEMPO_STATE ("TEMPO_STATE");
const juce::Identifier NoxTempoState::show ("show");
const juce::Identifier NoxTempoState::bpmViewRange ("bpmViewRange");
const juce::Identifier NoxTempoState::nodeReachShape ("nodeReachShape");
const juce::Identifier NoxTempoState::chompMode ("chompMode");
const juce::Identifier NoxTempoState::togglePosition ("togglePosition");

namespace
{
// Hidden is stored as the empty text, so a present but empty key still counts as set and
// ensureDefaults() leaves it alone.
constexpr std::array<const char*, 2> showTexts { "", "showTempo" };
constexpr std::array<const char*, 2> reachShapeTexts { "J", "R" };
// Indexed by the lever position 1 to 3.
constexpr std::array<const char*, 4> toggleTexts { nullptr, "T", "M", "B" };

template <size_t N>
juce::String textAt (const std::array<const char*, N>& texts, int index)
{
    // The null test covers slot 0 of toggleTexts, which belongs to no lever position.
    if (index < 0 || index >= static_cast<int> (N) || texts[static_cast<size_t> (index)] == nullptr)
        return {};

    return texts[static_cast<size_t> (index)];
}

template <size_t N>
int indexOf (const std::array<const char*, N>& texts, const juce::String& text)
{
    for (size_t i = 0; i < N; ++i)
        if (texts[i] != nullptr && text == texts[i])
            return static_cast<int> (i);

    // No match gives 0, which is also the first entry's index; toggleTexts keeps slot 0 null so
    // that 0 there can mean nothing but no match.
    return 0;
}

const TempoBpmViewRange defaultBpmViewRange { 0, 200 };
} // namespace

NoxTempoState::NoxTempoState (juce::ValueTree t)
    : tree (std::move (t))
{
    ensureDefaults();
}

void NoxTempoState::ensureDefaults()
{
    // A handle on no tree has nowhere to put defaults.
    if (! tree.isValid())
        return;

    if (! tree.hasProperty (show))
        setShow (Show::hidden);

    // Looked up without creating it, because getOrCreateChildWithName() would hide whether the
    // child was new, and "64" would then overwrite the user's choice.
    if (! tree.getChildWithName (Snapping::SNAPPING).isValid())
        Snapping (tree.getOrCreateChildWithName (Snapping::SNAPPING, nullptr)).utilSetTicksWithOff ("64");

    if (! tree.hasProperty (bpmViewRange))
        tree.setProperty (bpmViewRange, defaultBpmViewRange.toString(), nullptr);

    if (! tree.hasProperty (nodeReachShape))
        setNodeReachShape (ReachShape::jump);

    if (! tree.hasProperty (chompMode))
        tree.setProperty (chompMode, true, nullptr);

    if (! tree.hasProperty (togglePosition))
        setToggleSizePosition (TogglePosition::top);
}

Snapping NoxTempoState::getSnapping()
{
    return Snapping (tree.getOrCreateChildWithName (Snapping::SNAPPING, nullptr));
}

juce::String NoxTempoState::Show_toString (Show value) { return textAt (showTexts, static_cast<int> (value)); }
NoxTempoState::Show NoxTempoState::Show_fromString (juce::String text) { return static_cast<Show> (indexOf (showTexts, text)); }
juce::String NoxTempoState::ReachShape_toString (ReachShape value) { return textAt (reachShapeTexts, static_cast<int> (value)); }
ReachShape NoxTempoState::ReachShape_fromString (juce::String text) { return static_cast<ReachShape> (indexOf (reachShapeTexts, text)); }

void NoxTempoState::setShow (Show value)
{
    tree.setProperty (show, Show_toString (value), nullptr);
}

void NoxTempoState::setNodeReachShape (ReachShape value)
{
    tree.setProperty (nodeReachShape, ReachShape_toString (value), nullptr);
}

void NoxTempoState::setToggleSizePosition (TogglePosition position)
{
    tree.setProperty (togglePosition, textAt (toggleTexts, static_cast<int> (position)), nullptr);
}

TogglePosition NoxTempoState::getToggleSizePosition() const
{
    const auto index = indexOf (toggleTexts, tree[togglePosition].toString());
    // "M" gives index 2 and so middle; 0 is no TogglePosition and becomes 1, top.
    return static_cast<TogglePosition> (index == 0 ? 1 : index);
}

void NoxTempoState::utilSetUpperBpm (int upper)
{
    const auto current = TempoBpmViewRange::fromString (tree[bpmViewRange].toString());
    // Both bounds go through the constructor together, so the range rule is applied to the new
    // pair before it is stored.
    tree.setProperty (bpmViewRange, TempoBpmViewRange (current.getLower(), upper).toString(), nullptr);
}

void NoxTempoState::utilSetLowerBpm (int lower)
{
    const auto current = TempoBpmViewRange::fromString (tree[bpmViewRange].toString());
    tree.setProperty (bpmViewRange, TempoBpmViewRange (lower, current.getUpper()).toString(), nullptr);
}
} // namespace nox
