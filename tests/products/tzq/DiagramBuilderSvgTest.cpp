/*
 * Checks the chord diagram as drawn: the exact SVG text, the rows it scrolls to, names with markup
 * characters, and the pixels it leaves. The fixture puts a chord name and a fingering into the
 * state, has the diagram scroll to fit, and the tests then read the SVG or paint the component.
 * Coordinates rest on a width of 300: string n lies at x = 250 - 40 * (n - 1), and a spot at fret
 * f with first shown index s is centred at y = 80 + 40 * (f - s).
 */
#include "engine/gui/VexaLookAndFeel.h"
#include "products/tzq/DiagramBuilder.h"
#include "products/tzq/Fingering.h"

#include "WindowFixtures.h"
#include "support/Pixels.h"
#include "support/SvgRendering.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace diagram_builder_svg_test
{
struct Spot
{
    int stringNumber;
    int fret;
};

Fingering makeFingering (std::initializer_list<Spot> spots, std::optional<int> barre = std::nullopt)
{
    Fingering fingering;
    for (const auto& spot : spots)
        fingering.setPlayingSpot (spot.stringNumber, spot.fret, 1);
    if (barre.has_value())
        fingering.setBarreAtFret (*barre);
    return fingering;
}

// The F barre at the first fret: the barre, string 5 and 4 at fret 3, string 3 at fret 2.
Fingering fBarre()
{
    auto f = makeFingering ({ { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 3 }, { 6, 1 } }, 1);
    return f;
}

struct DiagramBuilderSvgTest : ::testing::Test
{
    // The pixel and coordinate checks below count on this size.
    DiagramBuilderSvgTest() { diagram.setSize (300, 334); }

    // Writes the chord and the fingering first and scrolls last, so that the first shown row is
    // worked out from the new shape and not from that of an earlier call.
    void show (const Fingering& fingering, const juce::String& name = "F")
    {
        Chord chord;
        chord.getTree().setProperty (Chord::name, name, nullptr);
        state.setChord (chord);
        state.getTree().setProperty (State::fingering, fingering.toString(), nullptr);
        diagram.scrollToFitFingering();
    }

    // Counts from 0: with 2, the top row is fret 3.
    int first() const { return state.getTree()[State::firstVisibleFretLineIndex]; }

    State state;
    test::RecordingChordLoader loader;
    // Declared last, so it is built after the state and loader it is given and destroyed before
    // them.
    DiagramBuilder diagram { state, loader };
};

TEST_F (DiagramBuilderSvgTest, TheWholeTextOfASmallDiagram)
{
    auto fingering = makeFingering ({ { 1, 2 } });
    fingering.setStringMode (2, Fingering::open);
    fingering.setStringMode (6, Fingering::muted);
    show (fingering, "Em");

    // Marks are centred on their strings (string 2 at x 210, string 6 at x 50).
    const juce::String expected =
        "<svg xmlns = \"http://www.w3.org/2000/svg\" viewBox = \"0 0 300 334\">"
        "<text x=\"150\" y=\"50\" text-anchor=\"middle\" dominant-baseline=\"middle\" fill=\"#111111\" font-size=\"30\" "
        "font-weight=\"bold\" font-family=\"Arial, Helvetica, sans-serif\">Em</text>"
        "<line x1=\"250\" x2=\"250\" y1=\"100\" y2=\"310\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"210\" x2=\"210\" y1=\"100\" y2=\"310\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"170\" x2=\"170\" y1=\"100\" y2=\"310\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"130\" x2=\"130\" y1=\"100\" y2=\"310\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"90\" x2=\"90\" y1=\"100\" y2=\"310\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" x2=\"50\" y1=\"100\" y2=\"310\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" y1=\"100\" y2=\"100\" x2=\"250\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" y1=\"140\" y2=\"140\" x2=\"250\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" y1=\"180\" y2=\"180\" x2=\"250\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" y1=\"220\" y2=\"220\" x2=\"250\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" y1=\"260\" y2=\"260\" x2=\"250\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<line x1=\"50\" y1=\"300\" y2=\"300\" x2=\"250\" stroke=\"#111111\" stroke-width=\"1\"/>"
        "<circle cx=\"250\" cy=\"160\" r=\"13\" fill=\"#111111\" />"
        "<circle cx=\"210\" cy=\"80\" r=\"8.32\" fill=\"none\" stroke=\"#111111\" stroke-width=\"2.08\" />"
        "<line x1=\"41.68\" y1=\"71.68\" x2=\"58.32\" y2=\"88.32\" stroke=\"#111111\" stroke-width=\"2.08\" stroke-linecap=\"round\" />"
        "<line x1=\"41.68\" y1=\"88.32\" x2=\"58.32\" y2=\"71.68\" stroke=\"#111111\" stroke-width=\"2.08\" stroke-linecap=\"round\" />"
        "</svg>";
    // The whole text is compared, so order, spacing and number format are fixed too: a whole
    // number has no decimals, and the muted cross runs from 50 - 8.32 = 41.68 to 58.32.
    EXPECT_EQ (diagram.buildSvg(), expected);

    // An odd width puts the name at a half pixel, in the general number format.
    diagram.setSize (301, 334);
    EXPECT_TRUE (diagram.buildSvg().contains ("<text x=\"150.5\" y=\"50\"")) << diagram.buildSvg();
}

TEST_F (DiagramBuilderSvgTest, TheFirstShownFretTheBarreAndTheFretNumber)
{
    // Each row names a piece of SVG that must be there and one that must not. For the barre at 5
    // with a spot at 7, the view starts at 4, so the barre lands in the top row at y 110. In the
    // last case fret 6 would fall at 80 + 40 * 6 = 320, below the five rows, so it is left out.
    const struct
    {
        const char* what;
        Fingering fingering;
        int first;
        const char* present;
        const char* absent;
    } cases[] {
        { "barre at the first fret", fBarre(), 0, "<rect x=\"40\" y=\"110\" width=\"220\" height=\"20\" fill=\"#111111\" />",
          "text-anchor=\"end\"" },
        { "spots at frets 1 and 2", makeFingering ({ { 1, 1 }, { 2, 2 } }), 0, "<circle cx=\"210\" cy=\"160\"", "text-anchor=\"end\"" },
        { "lowest spot at fret 3", makeFingering ({ { 1, 3 }, { 2, 4 } }), 2,
          "<text x=\"30\" y=\"120\" text-anchor=\"end\" dominant-baseline=\"middle\" fill=\"#111111\" font-size=\"25\" "
          "font-family=\"Arial, Helvetica, sans-serif\">3</text>",
          "<rect" },
        { "a lower barre moves the view", makeFingering ({ { 1, 7 } }, 5), 4,
          "<rect x=\"40\" y=\"110\" width=\"220\" height=\"20\"", "cy=\"110\"" },
        { "a barre alone leaves the nut", makeFingering ({}, 7), 0, "<svg", "<rect" },
        { "a spot above the shown rows", makeFingering ({ { 1, 1 }, { 2, 6 } }), 0, "<circle cx=\"250\" cy=\"120\"",
          "cy=\"320\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        show (c.fingering);
        EXPECT_EQ (first(), c.first);
        const auto svg = diagram.buildSvg();
        EXPECT_TRUE (svg.contains (c.present)) << svg;
        EXPECT_FALSE (svg.contains (c.absent)) << svg;
    }
}

TEST_F (DiagramBuilderSvgTest, ANameWithMarkupCharactersStillDraws)
{
    show (fBarre(), "A<b&c>");
    const auto svg = diagram.buildSvg();
    EXPECT_TRUE (svg.contains (">A&lt;b&amp;c&gt;</text>")) << svg;
    // Needed for the checks that follow: with a drawing in place here, a null one later shows that
    // a failed parse removes the old picture.
    ASSERT_NE (diagram.getDrawable(), nullptr);

    // The same name unescaped: no drawing at all.
    diagram.parseSvgIntoDrawable (svg.replace ("A&lt;b&amp;c&gt;", "A<b&c>"));
    EXPECT_EQ (diagram.getDrawable(), nullptr);
    diagram.parseSvgIntoDrawable ({});
    EXPECT_EQ (diagram.getDrawable(), nullptr);
}

TEST_F (DiagramBuilderSvgTest, ChangingOnlyTheNameRedrawsIt)
{
    show (fBarre(), "F");
    // Only the property changes, with no setChord and no scroll, and the field must show it right
    // after, before any message loop runs.
    state.getChord().getTree().setProperty (Chord::name, "Fmaj", nullptr);
    EXPECT_EQ (diagram.getNameEditor().getText(), "Fmaj");

    // The drawn name is the new one: the picture differs from the old name's.
    auto image = quill::test::paintComponent (diagram);
    // The first image holds the drawing for Fmaj; the name goes back to F for the second painting.
    state.getChord().getTree().setProperty (Chord::name, "F", nullptr);
    auto before = quill::test::paintComponent (diagram);
    const auto nameBox = juce::Rectangle<int> (75, 20, 150, 40);
    int differing = 0;
    for (int y = nameBox.getY(); y < nameBox.getBottom(); ++y)
        for (int x = nameBox.getX(); x < nameBox.getRight(); ++x)
            differing += image.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (differing, 30);
}

// The alpha test is there because a transparent black pixel has brightness 0 and would otherwise
// count as ink.
bool diagramIsDark (juce::Colour c) { return c.getAlpha() > 128 && c.getBrightness() < 0.4f; }

// The F barre drawn by librsvg and by the framework's reader: dots on their cells, the barre
// across the first row, the name in its box, and nothing where no spot is.
TEST_F (DiagramBuilderSvgTest, BothRenderersDrawTheSameDiagram)
{
    VexaLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    show (fBarre(), "F");
    const auto svg = diagram.buildSvg();
    // Scale 1 keeps the picture at the diagram's own size, so the same boxes fit both images.
    const auto withRsvg = quill::test::renderSvgWithRsvg (svg, 1);
    ASSERT_TRUE (withRsvg.isValid());
    const auto withJuce = quill::test::paintComponent (diagram, juce::Colours::white);
    quill::test::saveArtifact (withRsvg, "tzq-diagram-rsvg");
    quill::test::saveArtifact (withJuce, "tzq-diagram-juce");

    // The boxes for dots and barre lie wholly inside the shapes, so nearly all their pixels must
    // be dark: more than 130 of 12 * 12 = 144, and more than 2400 of 216 * 12 = 2592. The empty
    // cell may have up to 29, since the string itself runs through it.
    for (const auto* image : { &withRsvg, &withJuce })
    {
        using quill::test::countPixels;
        // String 5 at fret 3 (x 90, y 200), string 3 at fret 2 (x 170, y 160).
        EXPECT_GT (countPixels (*image, { 84, 194, 12, 12 }, diagramIsDark), 130);
        EXPECT_GT (countPixels (*image, { 164, 154, 12, 12 }, diagramIsDark), 130);
        // No spot on string 2 at fret 3.
        EXPECT_LT (countPixels (*image, { 204, 194, 12, 12 }, diagramIsDark), 30);
        // The barre fills the first row's middle band from x 40 to 260.
        EXPECT_GT (countPixels (*image, { 42, 114, 216, 12 }, diagramIsDark), 2400);
        // The name has ink in its box; no fret number left of the grid.
        EXPECT_GT (countPixels (*image, { 75, 20, 150, 40 }, diagramIsDark), 60);
        // A number would end at x 30 beside the top row, at y 120, inside this box.
        EXPECT_EQ (countPixels (*image, { 2, 100, 30, 40 }, diagramIsDark), 0);
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

} // namespace diagram_builder_svg_test
} // namespace
} // namespace tzq
