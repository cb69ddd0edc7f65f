// The accidental tool as a new user meets it: the stand-in host (here, in the test process) with
// the custom keys sample (bars 5 and 6 of every staff selected) runs the tool's menu entry, which
// launches the real application; the test clicks Sharp, Plus and "Apply" with real mouse events
// through the X test extension and looks for the sprites in the simulated score.
#include "products/izt/AccidentalGroupSvgBuilder.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <set>

namespace izt
{
namespace
{
namespace izt_window_road_test
{
using quill::test::xdotool;
using standin::ScoreModel;

// Places in the window, from its top-left corner: the body starts 70 px down (below the head),
// its client area 10 px in and 16 px lower, 280 wide. The toolbar and "Apply" make one row
// 170 px wide centred in it, 160 px down: the toolbar at (65, 246), its 40-px boxes 48 apart,
// "Apply" (70 x 40) 12 px right of it.
constexpr juce::Point<int> toolbarOrigin { 10 + 55, 86 + 160 };
constexpr juce::Point<int> plusButton = toolbarOrigin + juce::Point<int> { 20, 20 };
constexpr juce::Point<int> sharpButton = toolbarOrigin + juce::Point<int> { 20, 48 + 20 };
constexpr juce::Point<int> applyButton = toolbarOrigin + juce::Point<int> { 88 + 12 + 35, 20 };
// The preview (160 x 80) sits centred 60 px down the client area; a sprite starts 20 px in.
const juce::Rectangle<int> previewArea { 10 + 60, 86 + 60, 160, 80 };

bool looksYellow (juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() > 160 && c.getBlue() < 100;
}

struct IztWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    IztWindowRoadTest()
        : AppOnStandin (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/custom-keys.json").loadFileAsString())
    {
    }

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Istrelle", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Istrelle$")).isNotEmpty(); },
                                     20000);
    }

    void clickAt (juce::Point<int> p)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
        quill::test::pumpMessagesFor (150);
    }

    juce::Image captureWindowWhen (const std::function<bool (const juce::Image&)>& ready)
    {
        const auto window = quill::test::windowGeometry (windowId);
        EXPECT_FALSE (window.isEmpty());
        return quill::test::captureScreenWhen (window, ready, 10000);
    }

    juce::String windowId;
};

TEST_F (IztWindowRoadTest, SharpPlusAndApplyPlaceTheSpriteLeftOfTheSelectedNotes)
{
    ASSERT_TRUE (openFromTheMenu());
    // The pointer goes in once the application has drawn the window.
    quill::test::captureSettledScreen (quill::test::windowGeometry (windowId));

    clickAt (sharpButton);
    clickAt (plusButton);
    // Both buttons lit and the group drawn in the preview before it goes.
    const auto built = captureWindowWhen ([] (const juce::Image& i) {
        return looksYellow (i.getPixelAt (sharpButton.x - 17, sharpButton.y))
               && looksYellow (i.getPixelAt (plusButton.x - 17, plusButton.y));
    });
    EXPECT_TRUE (looksYellow (built.getPixelAt (sharpButton.x - 17, sharpButton.y)));
    EXPECT_TRUE (looksYellow (built.getPixelAt (plusButton.x - 17, plusButton.y)));
    EXPECT_GT (quill::test::countPixels (built, previewArea.withTrimmedLeft (20).withWidth (40).reduced (0, 4),
                                         [] (juce::Colour c) { return c.getBrightness() < 0.4f; }),
               100);
    quill::test::saveArtifact (built, "accidental-window-road");

    clickAt (applyButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Istrelle", "applyAccidentalGroup") >= 1; }, 20000));

    // The score got the sprite of exactly this group, sharp first, for the note's place on the
    // staff, left of every selected note.
    AccidentalGroup group;
    group.addAccidental (Accidental (Accidental::Type::Sharp));
    group.addAccidental (Accidental (Accidental::Type::Plus));
    AccidentalGroupSvgBuilder builder;
    const auto space = builder.build (group, AccidentalGroupSvgBuilder::CenteringMode::SpaceBased);
    const auto line = builder.build (group, AccidentalGroupSvgBuilder::CenteringMode::LineBased);
    ASSERT_NE (space.svgContent, line.svgContent);
    int placed = 0;
    std::set<juce::String> kinds;
    for (int staff = 1; staff <= 4; ++staff)
        for (int bar : { 5, 6 })
            for (auto& o : score->getModel().findBar (staff, bar)->objects)
                if (o->kind == ScoreModel::Kind::noteRest && ! o->notes.empty())
                {
                    SCOPED_TRACE (juce::String (staff) + "/" + juce::String (bar) + "/" + juce::String (o->position));
                    std::vector<ScoreModel::BarObject*> sprites;
                    for (auto& g : score->getModel().findBar (staff, bar)->objects)
                        if (g->kind == ScoreModel::Kind::graphic && g->position == o->position)
                            sprites.push_back (g.get());
                    ASSERT_EQ (sprites.size(), 1u);
                    const auto isSpace = sprites[0]->text == space.svgContent;
                    EXPECT_TRUE (isSpace || sprites[0]->text == line.svgContent);
                    kinds.insert (isSpace ? "space" : "line");
                    EXPECT_NEAR (sprites[0]->dx, -(space.widthSpc + 16.0f), 0.01);
                    ++placed;
                }
    EXPECT_GT (placed, 3);
    EXPECT_EQ (kinds.size(), 2u) << "the sample has notes in spaces and on lines";

    // The window shows the emptied group: dark buttons and a bare preview.
    const auto after = captureWindowWhen ([] (const juce::Image& i) {
        return ! looksYellow (i.getPixelAt (sharpButton.x - 17, sharpButton.y));
    });
    EXPECT_FALSE (looksYellow (after.getPixelAt (sharpButton.x - 17, sharpButton.y)));
    EXPECT_FALSE (looksYellow (after.getPixelAt (plusButton.x - 17, plusButton.y)));
    EXPECT_EQ (quill::test::countPixels (after, previewArea.reduced (3), [] (juce::Colour c) { return c.getBrightness() < 0.9f; }), 0);

    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (host->getRecords().messageBoxes.isEmpty()) << host->getRecords().messageBoxes.joinIntoString ("\n");
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace izt_window_road_test
} // namespace
} // namespace izt
