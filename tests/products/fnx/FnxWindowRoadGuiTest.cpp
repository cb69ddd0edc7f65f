// The stem export tool as a new user meets it: the stand-in host (here, in the test process)
// on the serenade, saved in a folder of its own, runs the tool's menu entry, which launches the
// real application; the test adds a stem of two selected staves, picks WAV in the options
// drawer and exports with real mouse events through the X test extension.
#include "engine/platform/Opener.h"
#include "support/AppOnStandin.h"
#include "support/AppProcess.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"
#include "support/Xdotool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace fnx
{
namespace
{
namespace fnx_window_road_test
{
using quill::test::xdotool;

// Places in the window, from its top-left corner: the head is 70 px high, the body's client
// area starts 10 px in and 86 px down. The drawer opens at the body's right edge (600), its
// content 15 px below the body's top.
constexpr juce::Point<int> addButton { 50, 186 };
constexpr juce::Point<int> mainButton { 490, 186 };
constexpr juce::Point<int> optionsButton { 560, 256 };
constexpr juce::Point<int> formatCombo { 600 + 80, 85 + 70 };
constexpr juce::Point<int> wavEntry { 600 + 80, 85 + 80 + 30 }; // second row of the list below
// The first row's lamp: the list starts at (110, 106), the lamp 220 and 2 px into the row.
const juce::Rectangle<int> firstLamp { 337, 115, 6, 6 };

// Where the host's user keeps the score: the folder the stems go to.
juce::File scoreFolder()
{
    return quill::test::getKitRoot().getParentDirectory().getParentDirectory().getChildFile ("Scores/Serenade");
}

juce::String serenadeInItsFolder()
{
    auto description = juce::JSON::parse (juce::File (QUILL_SOURCE_DIR).getChildFile ("standin/samples/serenade-in-a.json"));
    description.getDynamicObject()->setProperty ("fileName", scoreFolder().getChildFile ("Serenade in A.sib").getFullPathName());
    return juce::JSON::toString (description);
}

bool isGrey (juce::Colour c, int darkest, int lightest)
{
    const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
    return std::abs (r - g) < 12 && std::abs (g - b) < 12 && r >= darkest && r <= lightest;
}

bool isLampGreen (juce::Colour c)
{
    return c.getGreen() > 0xa0 && c.getRed() < 0x70 && c.getBlue() < 0x90;
}

struct FnxWindowRoadTest : ::testing::Test, quill::test::AppOnStandin
{
    FnxWindowRoadTest() : AppOnStandin (serenadeInItsFolder())
    {
        scoreFolder().createDirectory();
    }

    ~FnxWindowRoadTest() override { openLog.deleteFile(); }

    bool openFromTheMenu()
    {
        const auto run = host->call ("NOX_Fennimax", "Run");
        EXPECT_TRUE (run.succeeded()) << run.error.toString();
        return quill::test::waitFor ([&] { return (windowId = quill::test::findVisibleWindow ("^Fennimax$")).isNotEmpty(); }, 20000);
    }

    void clickAt (juce::Point<int> p, int settleMs = 150)
    {
        ASSERT_TRUE (xdotool ({ "mousemove", "--window", windowId, juce::String (p.x), juce::String (p.y) }));
        ASSERT_TRUE (xdotool ({ "click", "1" }));
        quill::test::pumpMessagesFor (settleMs);
    }

    juce::Image picture (const juce::String& name)
    {
        auto place = quill::test::windowGeometry (windowId);
        auto image = quill::test::captureSettledScreen (place.withWidth (place.getWidth() + 220));
        quill::test::saveArtifact (image, name);
        return image;
    }

    // Waits until the screen at the place in the window shows a colour that passes.
    bool showsAt (juce::Point<int> p, const std::function<bool (juce::Colour)>& passes)
    {
        const auto place = quill::test::windowGeometry (windowId);
        const auto shot = quill::test::captureScreenWhen ({ place.getX() + p.x, place.getY() + p.y, 1, 1 },
                                                          [&] (const juce::Image& i) { return passes (i.getPixelAt (0, 0)); });
        return shot.isValid() && passes (shot.getPixelAt (0, 0));
    }

    int greenLampPixels()
    {
        const auto place = quill::test::windowGeometry (windowId);
        const auto image = quill::test::captureScreen (place);
        return quill::test::countPixels (image, firstLamp, isLampGreen);
    }

    juce::File openLog { juce::File::createTempFile ("opened.txt") };
    quill::test::ScopedEnvironmentVariable opener { platform::Opener::logVariable, openLog.getFullPathName() };
    juce::String windowId;
};

TEST_F (FnxWindowRoadTest, TwoSelectedStavesAddedAndExportedAsWavLandBesideTheScore)
{
    ASSERT_TRUE (openFromTheMenu());
    const auto place = quill::test::windowGeometry (windowId);
    EXPECT_EQ (place.getWidth(), 610);
    EXPECT_EQ (place.getHeight(), 286);
    // Clicks go in once the application has drawn the window.
    quill::test::captureSettledScreen (place);

    // The user selects the flute and the first violins in the host, then presses "Add".
    score->getModel().selection = { true, 1, 2, 1, 2, 0, 1024, { 1, 2 } };
    clickAt (addButton);
    ASSERT_TRUE (quill::test::waitFor ([&] { return handledCalls ("NOX_Fennimax", "addStemFromSelection") >= 1; }, 20000));
    ASSERT_TRUE (quill::test::waitFor ([&] { return score->otherInformation.contains ("Fl_Vln-I"); }, 20000)) << score->otherInformation;
    EXPECT_EQ (quill::test::countPixels (quill::test::captureSettledScreen (place), firstLamp, isLampGreen), 0)
        << "a new stem is not exported yet";

    clickAt (optionsButton);
    // The drawer has slid out when the drop-down's grey field is where the screen was empty,
    // and the list is open when its dark rows cover the drawer's orange.
    ASSERT_TRUE (showsAt (formatCombo + juce::Point<int> { 20, 0 }, [] (juce::Colour c) { return isGrey (c, 0x40, 0xa0); }));
    clickAt (formatCombo);
    ASSERT_TRUE (showsAt (wavEntry + juce::Point<int> { 20, 0 }, [] (juce::Colour c) { return isGrey (c, 0x20, 0x50); }));
    clickAt (wavEntry, 300);
    picture ("fnx-window-road-wav-chosen");
    clickAt (mainButton);

    const auto wav = scoreFolder().getChildFile ("Fl_Vln-I.wav");
    ASSERT_TRUE (quill::test::waitFor ([&] { return wav.existsAsFile(); }, 30000))
        << handledCalls ("NOX_Fennimax", "exportStems") << " exports; in the folder: "
        << scoreFolder().findChildFiles (juce::File::findFiles, false).size();
    for (const auto& e : host->getInvocationErrors())
        ADD_FAILURE() << e.toString();
    EXPECT_TRUE (quill::test::waitFor ([&] { return greenLampPixels() > 10; }, 10000)) << "the row's lamp turns green";
    picture ("fnx-window-road-exported");
    EXPECT_EQ (scoreFolder().findChildFiles (juce::File::findFiles, false, "*.wav").size(), 1);
    EXPECT_TRUE (quill::test::waitFor ([&] { return openLog.loadFileAsString().trim() == scoreFolder().getFullPathName(); }, 5000))
        << openLog.loadFileAsString();
    EXPECT_TRUE (dialogLog.loadFileAsString().isEmpty()) << dialogLog.loadFileAsString();
}
} // namespace fnx_window_road_test
} // namespace
} // namespace fnx
