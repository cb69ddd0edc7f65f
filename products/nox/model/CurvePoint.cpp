/*
 * Reads and writes one point of the tempo curve through its CURVEPOINT tree, and turns the point's
 * enums into the short texts stored there. Each enum has a table in which a text's position equals
 * the enum's number, and two templates look up either way. Getters decode the stored property on
 * every call, so a change made through another handle on the same tree is seen at once. Text
 * setters decode and encode again before storing, which keeps unknown texts out of the tree.
 * Writes pass no UndoManager, so none of them can be undone through one.
 */
#include "products/nox/model/CurvePoint.h"

#include <array>

namespace nox
{
const juce::Identifier CurvePoint::CURVEPOINT ("CURVEPOINT");
const juce::Identifier CurvePoint::type ("type");
const juce::Identifier CurvePoint::barId ("barId");
const juce::Identifier CurvePoint::pos ("pos");
const juce::Identifier CurvePoint::val ("val");
const juce::Identifier CurvePoint::reachShape ("reachShape");
const juce::Identifier CurvePoint::motionType ("motionType");
const juce::Identifier CurvePoint::spanDuration ("spanDuration");
const juce::Identifier CurvePoint::spanToPoser ("spanToPoser");
const juce::Identifier CurvePoint::label ("label");
const juce::Identifier CurvePoint::muted ("muted");

namespace
{
// Uses the enum's number as the index into its table, so the table must list its texts in the
// order of the enum's values.
template <typename Enum, size_t N>
juce::String tableToString (const std::array<const char*, N>& texts, Enum value)
{
    const auto index = static_cast<int> (value);

    // Checked while still a signed int: a negative number turned into size_t first would become a
    // huge index.
    if (index < 0 || index >= static_cast<int> (N))
        return {};

    return texts[static_cast<size_t> (index)];
}

// Scans for an exact, case-sensitive match and returns its index as the enum value. With
// typeTexts, "P" matches at index 2 and gives probe.
template <typename Enum, size_t N>
Enum tableFromString (const std::array<const char*, N>& texts, const juce::String& text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == texts[i])
            return static_cast<Enum> (i);

    // An empty or unknown text falls back to value 0, so the first entry of each table must stay
    // the one wanted as the default.
    return static_cast<Enum> (0);
}

// These texts are what is stored in the tree, so changing one makes points already stored with it
// read as the default. The letters mean something only within their own table: "P" is a probe
// here, playing in mutedTexts and a point motion in motionTypeTexts.
constexpr std::array<const char*, 3> typeTexts { "N", "M", "P" };
constexpr std::array<const char*, 2> mutedTexts { "P", "M" };
constexpr std::array<const char*, 2> pointReachShapeTexts { "J", "R" };
constexpr std::array<const char*, 3> motionTypeTexts { "", "P", "S" };
} // namespace

juce::String CurvePoint::Type_toString (Type value) { return tableToString (typeTexts, value); }
CurvePoint::Type CurvePoint::Type_fromString (const juce::String& text) { return tableFromString<Type> (typeTexts, text); }
juce::String CurvePoint::Muted_toString (Muted value) { return tableToString (mutedTexts, value); }
CurvePoint::Muted CurvePoint::Muted_fromString (const juce::String& text) { return tableFromString<Muted> (mutedTexts, text); }
juce::String CurvePoint::ReachShape_toString (ReachShape value) { return tableToString (pointReachShapeTexts, value); }
ReachShape CurvePoint::ReachShape_fromString (const juce::String& text) { return tableFromString<ReachShape> (pointReachShapeTexts, text); }
juce::String CurvePoint::MotionType_toString (MotionType value) { return tableToString (motionTypeTexts, value); }
CurvePoint::MotionType CurvePoint::MotionType_fromString (const juce::String& text) { return tableFromString<MotionType> (motionTypeTexts, text); }

CurvePoint::CurvePoint (juce::ValueTree t)
    : tree (std::move (t))
{
}

Poser CurvePoint::getPoser() const
{
    return { getBarId(), getPos() };
}

int CurvePoint::getBarId() const
{
    return tree[barId];
}

int CurvePoint::getPos() const
{
    return tree[pos];
}

int CurvePoint::getSpanDuration() const
{
    return tree[spanDuration];
}

CurvePoint::Type CurvePoint::getType() const
{
    return Type_fromString (tree[type].toString());
}

bool CurvePoint::isMuted() const
{
    // Compares with the muted text alone, so a missing or unknown state counts as playing, just as
    // Muted_fromString would read it.
    return tree[muted].toString() == Muted_toString (Muted::muted);
}

float CurvePoint::getValue() const
{
    return static_cast<float> (static_cast<double> (tree[val]));
}

ReachShape CurvePoint::getReachShape() const
{
    return ReachShape_fromString (tree[reachShape].toString());
}

void CurvePoint::setTypeFromString (const juce::String& text)
{
    // Decoding and encoding again leaves a known text such as "M" unchanged, while "X" decodes to
    // node and is stored as "N".
    tree.setProperty (type, Type_toString (Type_fromString (text)), nullptr);
}

void CurvePoint::setMotionTypeFromString (const juce::String& text)
{
    // The first motion text is empty, so an unknown text is stored as an empty property, which
    // reads back as none.
    tree.setProperty (motionType, MotionType_toString (MotionType_fromString (text)), nullptr);
}

void CurvePoint::setMutedFromString (const juce::String& text)
{
    tree.setProperty (muted, Muted_toString (Muted_fromString (text)), nullptr);
}

void CurvePoint::setReachShapeFromString (const juce::String& text)
{
    tree.setProperty (reachShape, ReachShape_toString (ReachShape_fromString (text)), nullptr);
}

void CurvePoint::setReachShape (ReachShape shape)
{
    tree.setProperty (reachShape, ReachShape_toString (shape), nullptr);
}

void CurvePoint::setSpanDuration (int ticks)
{
    tree.setProperty (spanDuration, ticks, nullptr);
}

void CurvePoint::setLabel (const juce::String& text)
{
    tree.setProperty (label, text, nullptr);
}

void CurvePoint::setSpanToPoser (const Poser& poser)
{
    // Kept as one text, unlike the point's own place, which is split into barId and pos.
    tree.setProperty (spanToPoser, poser.toString(), nullptr);
}
} // namespace nox
