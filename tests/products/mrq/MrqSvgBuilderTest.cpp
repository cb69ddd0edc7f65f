/*
 * Compares the SVG text of cello chord diagrams with exact strings and with positions worked out
 * from glyph outlines. The text of the whole diagram is pinned for an empty fingering, while
 * spots, string marks and names go through the methods that write just these pieces, and some
 * tests then look the pieces up inside the whole. The expected outlines come from
 * MrqChordNameDrawer at size 20 for the chord name and 15 for the bass note.
 */
#include "products/mrq/MrqSvgBuilder.h"

#include "products/mrq/MrqChordNameDrawer.h"
#include "support/CommaDecimalLocale.h"
#include "support/FixedMusicFaces.h"

#include <gtest/gtest.h>

namespace mrq
{
namespace
{
namespace mrq_svg_builder_test
{
namespace
{
// The diagram is drawn upright as 100 by 240 and turned onto a 240 by 100 page: rotate(90, 120,
// 120) takes (x, y) to (240 - y, x), so the nut at y 27.5 lands at x 212.5. String 4 stands at x
// 30 and string 1 at x 90. The nut's stroke of 5 fills y 25 to 30 and ends where the strings
// begin. An empty name still writes its path, at the grid's middle, x 60.
const char* const emptyDiagram =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240.00\" height=\"100.00\" viewBox=\"0 0 240.00 100.00\">\n"
    "<defs><style>.a{fill:none;stroke:#000;stroke-width:1.00;}</style></defs>\n"
    "<g transform=\"rotate(90, 120.00, 120.00)\">\n"
    "<rect x=\"0\" y=\"0\" width=\"100.00\" height=\"240.00\" fill=\"none\" stroke=\"none\"/>\n"
    "<g transform=\"translate(60.00,14.00)\"><path d=\"\" fill=\"black\" stroke=\"none\"/></g>"
    "\n\t<line class=\"a\" x1=\"30.00\" y1=\"30.00\" x2=\"30.00\" y2=\"230.00\"/>"
    "\n\t<line class=\"a\" x1=\"50.00\" y1=\"30.00\" x2=\"50.00\" y2=\"230.00\"/>"
    "\n\t<line class=\"a\" x1=\"70.00\" y1=\"30.00\" x2=\"70.00\" y2=\"230.00\"/>"
    "\n\t<line class=\"a\" x1=\"90.00\" y1=\"30.00\" x2=\"90.00\" y2=\"230.00\"/>"
    "\n\t<line stroke='#9C9C9C' stroke-width='5.00' x1=\"28.00\" y1=\"27.50\" x2=\"92.00\" y2=\"27.50\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"50.00\" x2=\"90.00\" y2=\"50.00\"/>"
    "\n\t<line stroke='black' stroke-width='3.00' class=\"a\" x1=\"30.00\" y1=\"70.00\" x2=\"90.00\" y2=\"70.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"90.00\" x2=\"90.00\" y2=\"90.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"110.00\" x2=\"90.00\" y2=\"110.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"130.00\" x2=\"90.00\" y2=\"130.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"150.00\" x2=\"90.00\" y2=\"150.00\"/>"
    "\n\t<line stroke='black' stroke-width='3.00' class=\"a\" x1=\"30.00\" y1=\"170.00\" x2=\"90.00\" y2=\"170.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"190.00\" x2=\"90.00\" y2=\"190.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"210.00\" x2=\"90.00\" y2=\"210.00\"/>"
    "\n\t<line stroke='black' stroke-width='1.00' class=\"a\" x1=\"30.00\" y1=\"230.00\" x2=\"90.00\" y2=\"230.00\"/>"
    "\n"
    "</g></svg>";

juce::String spotsOf (std::vector<MrqFingering::Spot> spots)
{
    return MrqSvgBuilder().getSpotsXml (spots);
}

TEST (MrqSvgBuilder, EmptyFingeringGivesTheBareGrid)
{
    EXPECT_EQ (MrqSvgBuilder().buildDiagram (MrqFingering(), MrqDiagramSize::Default), emptyDiagram);
}

TEST (MrqSvgBuilder, SpotsSitOnTheirStringAndFretLine)
{
    // For strings 1 to 4, x is 30 + 20 * (4 - string), and y is 30 + 20 * fret, so string 2 at
    // fret 4 gives 70 and 110. Strings 7 and 0 both land in the column at x 30. Without a finger
    // number only the circle is written, but finger 0 counts as a number and gets its text.
    const struct
    {
        MrqFingering::Spot spot;
        const char* expected;
    } cases[] = {
        { { 4, 1, std::nullopt }, "\n\t<circle cx='30.00' cy='50.00' r='8.00'/>" },
        { { 1, 10, std::nullopt }, "\n\t<circle cx='90.00' cy='230.00' r='8.00'/>" },
        { { 7, 3, std::nullopt }, "\n\t<circle cx='30.00' cy='90.00' r='8.00'/>" },
        { { 0, 0, std::nullopt }, "\n\t<circle cx='30.00' cy='30.00' r='8.00'/>" },
        { { 2, 4, 5 }, "\n\t<circle cx='70.00' cy='110.00' r='8.00'/><text x='70.00' y='114.20' font-weight='bold' "
                       "font-size='12.00' fill='white' text-anchor='middle' dominant-baseline='middle'>5</text>" },
        { { 3, 2, 0 }, "\n\t<circle cx='50.00' cy='70.00' r='8.00'/><text x='50.00' y='74.20' font-weight='bold' "
                       "font-size='12.00' fill='white' text-anchor='middle' dominant-baseline='middle'>0</text>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (spotsOf ({ c.spot }), c.expected) << c.spot.stringNumber << "/" << c.spot.fretNumber;

    EXPECT_EQ (spotsOf ({ cases[0].spot, cases[1].spot }), juce::String (cases[0].expected) + cases[1].expected);
}

TEST (MrqSvgBuilder, MarksAboveTheNutInStringOrder)
{
    MrqFingering f;
    f.setStringMode (4, MrqFingering::Muted);
    f.setStringMode (1, MrqFingering::Open);
    // Adds an entry with an empty mode for string 2 by editing the saved text: the replacement
    // closes the "Open" entry and starts a new one, which the old closing brace then ends.
    f = MrqFingering::fromString (f.toString().replace ("\"Open\"", "\"Open\"}, {\"stringNumber\": 2, "
                                                                    "\"stringMode\": \"\""));
    ASSERT_EQ (f.getStringModes().size(), 3u);

    // String 1 comes before string 4 although 4 was set first, and the empty mode writes nothing.
    EXPECT_EQ (MrqSvgBuilder().getStringModesXml (f),
               "<text x='90.00' y='23.28' font-weight='bold' font-size='7.20' fill='#000' text-anchor='middle' "
               "dominant-baseline='middle'>O</text>"
               "<text x='30.00' y='23.28' font-weight='bold' font-size='7.20' fill='#000' text-anchor='middle' "
               "dominant-baseline='middle'>X</text>");
}

// The translation of the first outline group (chord name, then bass note) in the text.
juce::Point<float> groupOrigin (const juce::String& xml, int index)
{
    // The 10 is the length of "translate(", so from ends just behind the bracket. The text must
    // hold at least index + 1 such groups, because the search result is not checked.
    int from = 0;
    for (int i = 0; i <= index; ++i)
        from = xml.indexOf (from, "translate(") + 10;
    const auto numbers = juce::StringArray::fromTokens (xml.substring (from, xml.indexOf (from, ")")), ",", "");
    return { numbers[0].getFloatValue(), numbers[1].getFloatValue() };
}

TEST (MrqSvgBuilder, NamesAreOutlinedAboveAndLeftOfTheGrid)
{
    quill::test::FixedMusicFaces faces;
    const MrqSvgBuilder builder;

    const auto name = MrqChordNameDrawer::buildPath ("Am7", 20.0f);
    const auto chordXml = builder.getChordNameXml ("Am7");
    EXPECT_EQ (chordXml.fromFirstOccurrenceOf ("d=\"", false, false).upToFirstOccurrenceOf ("\"", false, false),
               MrqSvgBuilder::pathToSvg (name, 2));
    // The name is centred over the grid, 60 wide from x 30: an outline 40 wide would start at 30 +
    // 20 / 2 = 40. Writing two decimals shifts a value by up to 0.005, hence the tolerance of
    // 0.006.
    EXPECT_NEAR (groupOrigin (chordXml, 0).x, 30.0f + (60.0f - name.getBounds().getWidth()) / 2.0f, 0.006f);
    EXPECT_EQ (groupOrigin (chordXml, 0).y, 14.0f);

    for (const int fret : { 0, 3 })
    {
        const auto bass = MrqChordNameDrawer::buildPath ("Db", 15.0f).getBounds();
        const auto origin = groupOrigin (builder.getBassNoteXml ({ "Db", fret }), 0);
        EXPECT_NEAR (origin.x + bass.getWidth(), 18.0f, 0.006f) << fret; // ends 12 left of the grid
        EXPECT_NEAR (origin.y, 30.0f + 20.0f * (float) fret + bass.getHeight() / 2.0f, 0.006f) << fret;
    }

    MrqFingering f;
    f.setChordName ("Am7");
    const auto svg = builder.buildDiagram (f, MrqDiagramSize::Default);
    // The name stands between the background rectangle and the first string line. As no bass note
    // is set, no second translate group may follow.
    EXPECT_TRUE (svg.contains ("stroke=\"none\"/>\n" + chordXml + "\n\t<line class=\"a\""));
    EXPECT_FALSE (svg.fromFirstOccurrenceOf (chordXml, false, false).contains ("translate("));
}

TEST (MrqSvgBuilder, BassNoteComesAfterTheName)
{
    quill::test::FixedMusicFaces faces;
    MrqFingering f;
    f.setChordName ("C");
    f.setBassNote ({ "E", 2 });
    const auto svg = MrqSvgBuilder().buildDiagram (f, MrqDiagramSize::Default);
    const auto bassXml = MrqSvgBuilder().getBassNoteXml ({ "E", 2 });
    EXPECT_TRUE (svg.contains (MrqSvgBuilder().getChordNameXml ("C") + bassXml + "\n\t<line class=\"a\""));
}

TEST (MrqSvgBuilder, SameTextForEverySizeAndInAnyLocale)
{
    quill::test::FixedMusicFaces faces;
    MrqFingering f;
    f.setChordName ("F#m7b5");
    f.setBassNote ({ "Db", 3 });
    f.addOrUpdateSpot (2, 3, 1);
    f.setStringMode (1, MrqFingering::Open);

    const MrqSvgBuilder builder;
    const auto text = builder.buildDiagram (f, MrqDiagramSize::Default);
    // The size leaves the text alone; the road tests find it in the inserted graphic's scale
    // instead, 1.63 for Default and 2.7 for Big.
    EXPECT_EQ (builder.buildDiagram (f, MrqDiagramSize::Small), text);
    EXPECT_EQ (builder.buildDiagram (f, MrqDiagramSize::Big), text);

    // The reference text was built before this switch. SVG uses the comma to separate coordinates,
    // so a decimal comma in the output would break the drawing.
    quill::test::CommaDecimalLocale comma;
    ASSERT_TRUE (comma.isActive());
    ASSERT_EQ (juce::String (std::to_string (0.5)), "0,500000"); // the locale really is in force
    EXPECT_EQ (builder.buildDiagram (f, MrqDiagramSize::Default), text);
}

TEST (MrqSvgBuilder, PathDataOfEveryElementKind)
{
    juce::Path path;
    path.startNewSubPath (1.0f, 2.0f);
    path.lineTo (3.125f, -4.0f);
    path.quadraticTo (5.0f, 6.0f, 7.0f, 8.0f);
    path.cubicTo (9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.5f);
    path.closeSubPath();
    path.startNewSubPath (0.0f, 0.0f);
    path.lineTo (-0.001f, 1.0f);

    // 3.125 lies exactly halfway and is printed as 3.12, while -0.001 rounds to zero but keeps its
    // sign.
    EXPECT_EQ (MrqSvgBuilder::pathToSvg (path, 2),
               "M 1.00 2.00 L 3.12 -4.00 Q 5.00 6.00, 7.00 8.00 C 9.00 10.00, 11.00 12.00, 13.00 14.50 Z "
               "M 0.00 0.00 L -0.00 1.00");
    EXPECT_EQ (MrqSvgBuilder::pathToSvg (path, 0).upToFirstOccurrenceOf (" Q", false, false), "M 1 2 L 3 -4");
    EXPECT_EQ (MrqSvgBuilder::pathToSvg (juce::Path(), 2), "");
}
} // namespace
} // namespace mrq_svg_builder_test
} // namespace
} // namespace mrq
