/*
 * Checks the values tied to each accidental type and the text forms of single accidentals and
 * groups. The tests run tables of cases through the readers and compare the results with literal
 * values, so a changed offset, size or name shows up here. Bad input is covered as closely as good
 * input: readers fall back to a plus sign, an empty box or an empty group. The group tests build
 * on the single accidental's names, since a group is stored as a JSON list of them.
 */
#include "products/izt/AccidentalGroup.h"

#include <gtest/gtest.h>

namespace izt
{
namespace
{
namespace accidental_test
{
using Type = Accidental::Type;

TEST (IztAccidental, EachTypeHasItsOffsetSizeAndIcon)
{
    // The last column follows from the others: the height times the view box's width over its
    // height. The flat gives 78 * 40 / 70 = 44.571, written here as 44.57, hence the tolerance of
    // 0.005 below.
    const struct
    {
        Type type;
        const char* name;
        int offset, height;
        float hotSpot;
        bool raised;
        juce::Rectangle<float> viewBox;
        float width;
    } cases[] {
        { Type::Plus, "Plus", 215, 32, 0.5f, true, { 0, 0, 40, 40 }, 32.0f },
        { Type::Minus, "Minus", -215, 32, 0.5f, true, { 0, 0, 40, 40 }, 32.0f },
        { Type::Sharp, "Sharp", 72, 85, 0.49f, false, { 0, 0, 40, 100 }, 34.0f },
        { Type::Flat, "Flat", -72, 78, 0.71f, false, { 0, 0, 40, 70 }, 44.57f },
        { Type::UpSeven, "UpSeven", 171, 48, 0.5f, false, { 0, 0, 40, 60 }, 32.0f },
        { Type::DownSeven, "DownSeven", -171, 48, 0.5f, false, { 0, 0, 40, 60 }, 32.0f },
        { Type::UpThirteen, "UpThirteen", 27, 48, 0.5f, false, { 0, 0, 80, 60 }, 64.0f },
        { Type::DownThirteen, "DownThirteen", -27, 48, 0.5f, false, { 0, 0, 80, 60 }, 64.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const Accidental accidental (c.type);
        EXPECT_EQ (accidental.toString(), c.name);
        EXPECT_EQ (Accidental::fromString (c.name), c.type);
        EXPECT_EQ (accidental.milliSemitonesOffset(), c.offset);
        EXPECT_EQ (accidental.getProps().height, c.height);
        EXPECT_FLOAT_EQ (accidental.getProps().hotSpot, c.hotSpot);
        EXPECT_EQ (accidental.getProps().raisedOnLine, c.raised);
        EXPECT_EQ (accidental.parseViewBox(), c.viewBox);
        EXPECT_NEAR (accidental.computeWidthSpc(), c.width, 0.005f);
    }
}

TEST (IztAccidental, UnknownTextsAndValuesAreHandled)
{
    // Names match by exact case and without trimming, and whatever does not match reads as a plus,
    // not as an error.
    for (const auto* text : { "plus", "Natural", "", " Sharp" })
        EXPECT_EQ (Accidental::fromString (text), Type::Plus) << text;
    // A value outside the enumeration gives empty or zero results throughout, so its width must
    // not come from dividing by the empty box's height.
    const Accidental outside ((Type) 99);
    EXPECT_EQ (outside.toString(), "");
    EXPECT_EQ (outside.milliSemitonesOffset(), 0);
    EXPECT_EQ (outside.parseViewBox(), juce::Rectangle<float>());
    EXPECT_EQ (outside.computeWidthSpc(), 0.0f);
}

TEST (IztAccidental, ViewBoxesAreReadOnlyFromUsableSvgRoots)
{
    // Spaces and commas separate the numbers in runs of any length, and a fifth number is ignored.
    // Fewer than four numbers, a width or height that is not positive, or a root other than svg
    // gives the empty box.
    const std::pair<const char*, juce::Rectangle<float>> cases[] {
        { R"(<svg viewBox="0 0 40 70"/>)", { 0, 0, 40, 70 } },
        { R"(<svg viewBox="  1,2 ,, 30   60 9"/>)", { 1, 2, 30, 60 } },
        { R"(<svg viewBox="0 0 40"/>)", {} },
        { R"(<svg viewBox="0 0 0 70"/>)", {} },
        { R"(<svg viewBox="0 0 40 -1"/>)", {} },
        { R"(<svg/>)", {} },
        { R"(<g viewBox="0 0 40 70"/>)", {} },
        { "not xml", {} },
    };
    for (const auto& [document, box] : cases)
        EXPECT_EQ (Accidental::parseViewBox (document), box) << document;
}

TEST (IztAccidentalGroup, ReadsWritesAndSumsItsAccidentals)
{
    AccidentalGroup group;
    for (auto type : { Type::Plus, Type::Plus, Type::DownSeven, Type::Plus })
        group.addAccidental (Accidental (type));
    // Duplicates count each time: three pluses and one lowered seven make 645 - 171 = 474.
    EXPECT_EQ (group.calcMilliSemitonesOffset(), 215 + 215 - 171 + 215);
    EXPECT_EQ (group.toString(), R"({"accidentals": ["Plus", "Plus", "DownSeven", "Plus"]})");
    EXPECT_EQ (AccidentalGroup::fromString (group.toString()).getAccidentals(), group.getAccidentals());

    // Only an object whose "accidentals" member is an array yields entries. Inside it an unknown
    // name or a number still takes its place as a plus, so the count is kept.
    const std::pair<const char*, std::vector<Type>> cases[] {
        { "", {} },
        { "not json", {} },
        { "[\"Plus\"]", {} },
        { R"({"accidentals": "Plus"})", {} },
        { R"({"accidentals": []})", {} },
        { R"({"accidentals": ["Flat", "Half", 3]})", { Type::Flat, Type::Plus, Type::Plus } },
    };
    for (const auto& [text, types] : cases)
        EXPECT_EQ (AccidentalGroup::fromString (text).getAccidentals(), types) << text;
    EXPECT_EQ (AccidentalGroup().calcMilliSemitonesOffset(), 0);

    // Text the framework's reader overflowed on: nesting deep enough for the stack, an integer
    // too long for 64 bits. The first cannot be read; the second is read.
    const auto deep = juce::String::repeatedString ("[", 100000);
    EXPECT_TRUE (AccidentalGroup::fromString (deep).isEmpty());
    EXPECT_FALSE (AccidentalGroup::canRead (deep));
    const auto longNumber = R"({"accidentals": ["Flat", 12345678901234567890123]})";
    EXPECT_EQ (AccidentalGroup::fromString (longNumber).getAccidentals(), (std::vector<Type> { Type::Flat, Type::Plus }));
    // Being readable is not the same as having entries: empty text and an empty list can be read,
    // while malformed text cannot, though fromString gives an empty group for all of them.
    for (const auto* text : { "", longNumber, R"({"accidentals": []})" })
        EXPECT_TRUE (AccidentalGroup::canRead (text)) << text;
    EXPECT_FALSE (AccidentalGroup::canRead ("not json"));
    EXPECT_EQ (AccidentalGroup().toString(), R"({"accidentals": []})");
}
} // namespace accidental_test
} // namespace
} // namespace izt
