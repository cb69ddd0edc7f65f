/*
 * Drives the tool's window inside the test process and checks its layout, lamps, status text,
 * buttons and template field. A fake sender records the tool's requests, and the tests play the
 * host by calling a recorded request's onResponse, which moves the score state on and the window
 * with it. Files on disk count as well as replies: the "parts" folder and the part scores in it
 * decide which buttons are enabled. A run therefore goes in a fixed order: answer the part list,
 * make the folder, click the create button, then answer one step per part.
 */
#include "engine/product/ProductMgr.h"
#include "engine/product/ProductRegistry.h"
#include "engine/platform/FileChooserService.h"
#include "engine/platform/Opener.h"
#include "products/trv/TorvaneTool.h"
#include "support/FakeActionSender.h"
#include "support/GadgetButtonClick.h"
#include "support/Pixels.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace trv
{
namespace
{
namespace trv_gadget_test
{
using PartItem = ScoreState::PartItem;

// What a lamp shows at a point off its highlight.
juce::String lampColourName (juce::Colour c)
{
    const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
    if (g > r + 60 && g > b + 60)
        return "green";
    // Must come before the red test: a yellow such as (200, 130, 20) also passes that one, since
    // 200 > 130 + 60 and 200 > 20 + 60.
    if (r > 120 && g > 120 && b < r - 60)
        return "yellow";
    // Any nearly neutral colour counts as grey, black and white included.
    if (std::abs (r - g) < 20 && std::abs (g - b) < 20)
        return "grey";
    if (r > g + 60 && r > b + 60)
        return "red";
    // An unmatched colour comes back as its hex value, so a failed comparison prints what was
    // really painted.
    return "other " + c.toDisplayString (true);
}

int changedPixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes have no matching pixel pairs, so the first one's whole area counts
    // as changed: 40 x 10 against another size gives 400.
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight();
    int changed = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            changed += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return changed;
}

// The tool's own window, opened as the host's menu entry opens it, with its requests recorded;
// the score lies in a folder of the test's own.
struct TrvGadgetTest : ::testing::Test
{
    // The manager is built from the sender and the registry, so both are declared before it; they
    // are then constructed earlier and destroyed later.
    quill::test::FakeActionSender sender;
    ProductRegistry registry;
    ProductMgr mgr { sender, registry };
    // Filled by the Opener interceptor in place of anything opening on the desktop.
    juce::Array<juce::File> opened;
    juce::File folder = quill::test::getTempFolder().getChildFile ("trv-gadget-test");
    juce::File scoreFile = folder.getChildFile ("Song.sib");

    TrvGadgetTest()
    {
        // Files left by an earlier run that broke off would enable buttons too early, so each test
        // starts from an empty folder holding only the score.
        folder.deleteRecursively();
        folder.createDirectory();
        scoreFile.replaceWithText ("score");
        platform::Opener::setInterceptorForTesting ([this] (const juce::File& f) { opened.add (f); });
        // The trigger creates the window, so it must come before window(), which dereferences the
        // gadget pointer unchecked. It also leaves the "fetchPartList" request in the sender,
        // where answerPartList looks for it.
        tool().processHostMessageStr ("USER_TRIGGER", "");
        window().setTopLeftPosition (100, 100);
    }

    ~TrvGadgetTest() override
    {
        // Products are shut down while the sender and registry still exist. The interceptors
        // capture this fixture or a test's locals, so both are cleared before the message loop
        // runs again.
        mgr.shutDownAllProducts();
        platform::Opener::setInterceptorForTesting (nullptr);
        platform::FileChooserService::setInterceptorForTesting (nullptr);
        // Lets messages still queued be delivered before the folder goes away.
        quill::test::pumpMessagesFor (300);
        folder.deleteRecursively();
    }

    // The cast is unchecked and holds because the code asked for is the tool's own.
    TorvaneTool& tool() { return *static_cast<TorvaneTool*> (mgr.getOrCreateProduct (TorvaneTool::productCode)); }
    TrvGadget& window() { return *tool().getGadget(); }
    // The wrapper is a temporary, but writes through its getTree() reach the tool's state;
    // CancelAndOpenFolderFollowTheTrees relies on that.
    ScoreState scoreState() { return ScoreState (tool().getScoreState()); }
    PartListWidget& partList() { return window().getDrawer().getViewport().getPartList(); }

    // Answers the opening's "fetchPartList" with these parts, their files in "parts" beside the score.
    void answerPartList (const juce::String& score, std::initializer_list<const char*> names)
    {
        juce::Array<juce::var> list;
        int index = 0;
        for (const auto* name : names)
        {
            // The var made from this raw pointer below takes shared ownership, so nothing here
            // deletes it.
            auto* o = new juce::DynamicObject();
            // Indices count from 0 in the order of the names: "Oboe" in { "Flute", "Oboe", "Piano"
            // } gets 1, which the status shows as (2/3).
            o->setProperty ("partIndex", index++);
            o->setProperty ("name", name);
            // Only the path is named here. Neither the folder nor the file is created, so a part
            // starts out as not made.
            o->setProperty ("sibFile", folder.getChildFile ("parts").getChildFile (juce::String (name) + ".sib").getFullPathName());
            list.add (juce::var (o));
        }
        auto* reply = new juce::DynamicObject();
        reply->setProperty ("scoreFile", score);
        reply->setProperty ("partList", list);
        const auto fetch = std::find_if (sender.sent.begin(), sender.sent.end(), [] (const auto& s) { return s.method == "fetchPartList"; });
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_NE (fetch, sender.sent.end());
        fetch->onResponse (juce::var (reply));
        // Cleared only after the reply, since fetch points into this container. Later checks of
        // the sender's size then count from zero.
        sender.sent.clear();
    }

    // Answers the last step of the run as the host would, after it made the part's files.
    void answerStep()
    {
        ASSERT_FALSE (sender.sent.empty());
        // A copy, because the reply makes the tool send its next step, which adds to sender.sent
        // while this callback is still running.
        const auto last = sender.sent.back();
        ASSERT_EQ (last.method, "partsProcedureRun");
        if (const auto part = scoreState().findPartByIndex ((int) last.arg["currentPartIndex"]); part)
        {
            // The file is written before the reply, so it is already there when the window updates
            // the part's row. The tests that call this create the "parts" folder first.
            ASSERT_TRUE (juce::File (part->getSibFile()).replaceWithText ("part"));
        }
        last.onResponse (juce::var (true));
    }

    juce::String lampOfRow (int row)
    {
        auto& led = partList().getRow (row).getLed();
        // Painting the lamp into an image reads it without a screen capture, so it works while the
        // drawer is still closed.
        const auto image = quill::test::paintComponent (led, juce::Colours::black);
        return lampColourName (image.getPixelAt (12, 12));
    }

    juce::Image shootScreen (juce::Rectangle<int> area, const std::function<bool (const juce::Image&)>& ready)
    {
        window().repaint();
        return quill::test::captureScreenWhen (area, ready);
    }
};

TEST_F (TrvGadgetTest, IsLaidOutAsItsTableSays)
{
    auto& w = window();
    EXPECT_EQ (w.getWidth(), 310);
    EXPECT_EQ (w.getHeight(), 420);
    const auto body = w.getBodyClientArea().toNearestInt();
    const auto head = w.getHeadClientArea();
    const auto x = body.getX(), y = body.getY(), bw = body.getWidth(), bh = body.getHeight();
    const auto right = w.getBodyBounds().getRight();
    // Measured from the body's outer right edge, not from its client area as the other buttons
    // are.
    const auto cancelX = right - 105;
    // Derived from the window's own areas, so the gaps are what is pinned. The status, for
    // example, starts 20 px into the head and is cancelX - headX - 28 wide, which ends it 8 px
    // before the cancel button.
    const std::pair<juce::Component*, juce::Rectangle<int>> rows[] {
        { &w.getCreatePartsButton(), { x + 10, y + 170, 110, 100 } },
        { &w.getPartsPdfsButton(), { x + bw - 110, y + 170, 100, 35 } },
        { &w.getScorePdfButton(), { x + bw - 110, y + 215, 100, 35 } },
        { &w.getOpenFolderButton(), { x + 10, y + bh - 30, 110, 30 } },
        { &w.getOptionsButton(), { x + bw - 110, y + bh - 30, 100, 30 } },
        { &w.getCancelButton(), { cancelX, juce::roundToInt (head.getY() + head.getHeight() / 2 - 11), 58, 22 } },
        { &w.getTemplateSelector(), { x + 10, y + 100, bw - 20, 30 } },
        { &w.getStatusInfo(), { (int) head.getX() + 20, juce::roundToInt (head.getY() + (head.getHeight() - 36) / 2), cancelX - (int) head.getX() - 28, 36 } },
    };
    for (const auto& [component, bounds] : rows)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();
    EXPECT_EQ (w.getCancelButton().cornerRadius, 8.0f);
    // The status lets clicks through to the head, which drags the window.
    bool self = true, children = true;
    // Both flags start as true, so a false can only have come from this call.
    w.getStatusInfo().getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
}

// The request sent on opening stays unanswered, which leaves the window in its starting state.
// Creating parts is possible even then, while Open Folder needs a folder and Cancel a run.
TEST_F (TrvGadgetTest, BeforeAnyReplyThereIsNothingToShowOrOpen)
{
    auto& w = window();
    EXPECT_EQ (partList().getNumRows(), 0);
    EXPECT_EQ (partList().getHeight(), 0);
    EXPECT_FALSE (w.getOpenFolderButton().enabled);
    EXPECT_FALSE (w.getCancelButton().enabled);
    EXPECT_TRUE (w.getCreatePartsButton().enabled);
    EXPECT_EQ (w.getDrawer().getSelectAllCheckBox().getState(), ui::CheckBox::State::unchecked);
    EXPECT_EQ (w.getStatusInfo().getTitle(), "");
    EXPECT_FALSE (w.isDrawerOpen());
}

TEST_F (TrvGadgetTest, ARunShowsEachPartAtWorkAndTheEnd)
{
    auto& w = window();
    // The screen captures below need a real window on the desktop.
    w.addToDesktop (0);
    w.setVisible (true);
    answerPartList (scoreFile.getFullPathName(), { "Flute", "Oboe", "Piano" });
    ASSERT_EQ (partList().getNumRows(), 3);
    ASSERT_TRUE (folder.getChildFile ("parts").createDirectory());

    quill::test::clickGadgetButton (w.getCreatePartsButton());
    answerStep();
    // Answering part 0 has already sent the request for part 1, so "Oboe" is now the part at work.
    ASSERT_EQ ((int) sender.sent.back().arg["currentPartIndex"], 1);
    EXPECT_TRUE (w.getCancelButton().enabled);
    EXPECT_EQ (w.getStatusInfo().getTitle(), "EXPORTING");
    EXPECT_EQ (w.getStatusInfo().getDetail(), "(2/3) Oboe");
    // Green is made, yellow is at work, grey is still waiting.
    const juce::String duringRun[] { "green", "yellow", "grey" };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ (lampOfRow (row), duringRun[row]) << row;
    // The first part's score exists now, the others' not yet; no PDF anywhere.
    EXPECT_TRUE (partList().getRow (0).getSibButton().enabled);
    EXPECT_FALSE (partList().getRow (1).getSibButton().enabled);
    EXPECT_FALSE (partList().getRow (0).getPdfButton().enabled);
    EXPECT_TRUE (w.getOpenFolderButton().enabled);

    // The picture of the run with the drawer open, for a person to look at.
    quill::test::clickGadgetButton (w.getOptionsButton());
    // Gives the drawer time to slide out before the picture is taken.
    quill::test::pumpMessagesFor (400);
    ASSERT_TRUE (w.isDrawerOpen());
    const auto status = w.getStatusInfo().getScreenBounds();
    // Accepts a capture only once more than 20 pixels differ from this near-black, so a plain dark
    // area does not pass for the status text.
    const auto whileRunning = shootScreen (status, [] (const juce::Image& i) {
        return quill::test::countPixelsUnlike (i, i.getBounds(), juce::Colour (0xff111111)) > 20;
    });
    // The drawer opens to the right of the window, outside its bounds, hence the extra 300 px.
    const auto wide = w.getScreenBounds().withWidth (w.getWidth() + 300);
    quill::test::saveArtifact (shootScreen (wide, [] (const juce::Image& i) { return i.isValid(); }), "parts-window-during-run");

    answerStep();
    EXPECT_EQ (w.getStatusInfo().getDetail(), "(3/3) Piano");
    // Waits until the picture differs from the one taken at "Oboe". Without this, the late change
    // from "Oboe" to "Piano" could later pass for the end of the run.
    const auto lastPartAtWork = quill::test::captureScreenWhen (status, [&] (const juce::Image& i) { return changedPixels (i, whileRunning) > 20; });
    answerStep();
    EXPECT_EQ (scoreState().getExportStatus(), ExportStatus::Finished);
    EXPECT_FALSE (w.getCancelButton().enabled);
    EXPECT_EQ (w.getStatusInfo().getTitle(), "EXPORT FINISHED");
    EXPECT_EQ (w.getStatusInfo().getDetail(), "");
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ (lampOfRow (row), "green") << row;
        EXPECT_TRUE (partList().getRow (row).getSibButton().enabled) << row;
    }
    // The head shows the end of the run, not the last part at work.
    const auto afterRun = quill::test::captureScreenWhen (status, [&] (const juce::Image& i) { return changedPixels (i, lastPartAtWork) > 20; });
    // Checked again on the image itself, so a capture that did not meet the condition fails the
    // test.
    EXPECT_GT (changedPixels (afterRun, lastPartAtWork), 20);
}

// A part the host did not make ends the run in the window as failed, never "EXPORT FINISHED";
// after a cancel, the part the host went on to make shows as made, its part score openable.
TEST_F (TrvGadgetTest, AFailedPartAndAPartMadeAfterACancelShowAsTheyAre)
{
    auto& w = window();
    w.addToDesktop (0);
    w.setVisible (true);
    answerPartList (scoreFile.getFullPathName(), { "Flute", "Oboe", "Piano" });
    ASSERT_TRUE (folder.getChildFile ("parts").createDirectory());

    quill::test::clickGadgetButton (w.getCreatePartsButton());
    answerStep();
    // Refuses the second part and writes no file for it. The run stops there, so "Piano" is not
    // tried and its lamp stays grey.
    sender.sent.back().onResponse (juce::var (false));
    EXPECT_EQ (w.getStatusInfo().getTitle(), "EXPORT FAILED");
    EXPECT_EQ (w.getStatusInfo().getDetail(), "Oboe was not made");
    const juce::String afterFailure[] { "green", "red", "grey" };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ (lampOfRow (row), afterFailure[row]) << row;
    EXPECT_FALSE (w.getCancelButton().enabled);

    // A new run begins again at the first part, although "Flute" was already made: one answered
    // step leads to index 1 once more.
    quill::test::clickGadgetButton (w.getCreatePartsButton());
    answerStep();
    ASSERT_EQ ((int) sender.sent.back().arg["currentPartIndex"], 1);
    // Cancelling does not take back the request already sent. Its row returns to grey, yet the
    // late reply still counts and turns it green.
    quill::test::clickGadgetButton (w.getCancelButton());
    EXPECT_EQ (lampOfRow (1), "grey");
    EXPECT_FALSE (partList().getRow (1).getSibButton().enabled);
    answerStep(); // the host finishes the part it was at
    EXPECT_EQ (lampOfRow (1), "green");
    EXPECT_TRUE (partList().getRow (1).getSibButton().enabled);
    // The late reply does not restart the run: the next part stays grey and the status stays
    // empty.
    EXPECT_EQ (lampOfRow (2), "grey");
    EXPECT_EQ (w.getStatusInfo().getTitle(), "");
}

TEST_F (TrvGadgetTest, CancelAndOpenFolderFollowTheTrees)
{
    auto& w = window();
    struct Case { const char* what; juce::String score; bool makeFolder; bool enabled; };
    // The button needs all of these at once: an absolute path, a score file that exists and a
    // "parts" folder beside it. The third case has the folder but no score, the fourth the score
    // but no folder.
    const Case cases[] {
        { "no score file", "", false, false },
        { "a relative path", "Song.sib", false, false },
        { "a score file that is gone", folder.getChildFile ("Gone.sib").getFullPathName(), true, false },
        { "no parts folder yet", scoreFile.getFullPathName(), false, false },
        { "the parts folder made", scoreFile.getFullPathName(), true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        folder.getChildFile ("parts").deleteRecursively();
        if (c.makeFolder)
            folder.getChildFile ("parts").createDirectory();
        // Setting a tree property to the value it already has notifies nobody. The last two cases
        // share one path, so without this step the button would not be updated for the second of
        // them.
        scoreState().getTree().setProperty (ScoreState::scoreFile, "none", nullptr);
        scoreState().getTree().setProperty (ScoreState::scoreFile, c.score, nullptr);
        EXPECT_EQ (w.getOpenFolderButton().enabled, c.enabled);
        opened.clear();
        // Clicked in the disabled cases too, where nothing may be opened.
        quill::test::clickGadgetButton (w.getOpenFolderButton());
        EXPECT_EQ (opened, c.enabled ? juce::Array<juce::File> { folder.getChildFile ("parts") } : juce::Array<juce::File>());
    }

    // The host makes the folder during a run: the next part's lamp change enables the button.
    folder.getChildFile ("parts").deleteRecursively();
    // Works this late because nothing before it has cleared the opening's request from the sender.
    answerPartList (scoreFile.getFullPathName(), { "Flute", "Oboe" });
    EXPECT_FALSE (w.getOpenFolderButton().enabled);
    folder.getChildFile ("parts").createDirectory();
    quill::test::clickGadgetButton (w.getCreatePartsButton());
    EXPECT_TRUE (w.getOpenFolderButton().enabled);
    EXPECT_TRUE (w.getCancelButton().enabled);
    quill::test::clickGadgetButton (w.getCancelButton());
    EXPECT_EQ (scoreState().getExportStatus(), ExportStatus::Pending);
    EXPECT_FALSE (w.getCancelButton().enabled);
    EXPECT_EQ (w.getStatusInfo().getTitle(), "");
}

TEST_F (TrvGadgetTest, ButtonsCallTheTool)
{
    auto& w = window();
    answerPartList (scoreFile.getFullPathName(), { "Flute" });
    // "Score PDF" asks the host; "Parts PDFs" starts a PDF run.
    quill::test::clickGadgetButton (w.getScorePdfButton());
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent.back().method, "createPdfFullScore");
    quill::test::clickGadgetButton (w.getPartsPdfsButton());
    // The PDF run starts although the score PDF request has had no reply yet.
    ASSERT_EQ (sender.sent.size(), 2u);
    EXPECT_EQ (sender.sent.back().arg["exportMode"].toString(), "MakePdfs");

    // "Parts PDFs" is lit by `createPdf` alone, a press included.
    EXPECT_FALSE (w.getPartsPdfsButton().isPressed());
    tool().getState().setProperty (State::createPdf, true, nullptr);
    EXPECT_TRUE (w.getPartsPdfsButton().isPressed());
    quill::test::clickGadgetButton (w.getPartsPdfsButton());
    EXPECT_TRUE (w.getPartsPdfsButton().isPressed());
    tool().getState().setProperty (State::createPdf, false, nullptr);
    EXPECT_FALSE (w.getPartsPdfsButton().isPressed());

    // "Options" slides the drawer out and in again.
    w.addToDesktop (0);
    w.setVisible (true);
    quill::test::clickGadgetButton (w.getOptionsButton());
    EXPECT_TRUE (w.isDrawerOpen());
    EXPECT_EQ (w.getDrawerContent(), &w.getDrawer());
    // Lets the drawer finish sliding out before it is sent back.
    quill::test::pumpMessagesFor (300);
    quill::test::clickGadgetButton (w.getOptionsButton());
    // The drawer counts as open from the click on, but as closed only some time after the second
    // one, so this polls for up to two seconds.
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! w.isDrawerOpen(); }, 2000));
}

TEST_F (TrvGadgetTest, TheTemplateFieldAndItsChooser)
{
    auto& selector = window().getTemplateSelector();
    const auto chosen = folder.getChildFile ("My Template.sib");
    ASSERT_TRUE (chosen.replaceWithText ("template"));
    // This path need not exist: the field shows just the file name from it.
    tool().getState().setProperty (State::partTemplateFile, "/a/b/Parts.sib", nullptr);
    EXPECT_EQ (selector.getShownName(), "Parts.sib");

    struct Case { const char* what; juce::File answer; juce::String expected; };
    // Only an existing regular file replaces the template; the other answers leave the path as it
    // was. The accepted case stays last because the checks after the loop expect its file name.
    const Case cases[] {
        { "a cancel", juce::File(), "/a/b/Parts.sib" },
        { "a file that does not exist", folder.getChildFile ("Nothing.sib"), "/a/b/Parts.sib" },
        { "a folder", folder, "/a/b/Parts.sib" },
        { "an existing file", chosen, chosen.getFullPathName() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<platform::FileChooserService::Request> asked;
        platform::FileChooserService::setInterceptorForTesting ([&] (const platform::FileChooserService::Request& r) {
            asked.push_back (r);
            return c.answer;
        });
        // Puts the old path back, so each case starts from the same value.
        tool().getState().setProperty (State::partTemplateFile, "/a/b/Parts.sib", nullptr);
        quill::test::clickGadgetButton (selector.getSelectButton());
        // Runs the message loop briefly before the request and the resulting state are checked.
        quill::test::pumpMessagesFor (50);
        ASSERT_EQ (asked.size(), 1u);
        EXPECT_EQ (asked[0].title, "Select part template file...");
        EXPECT_EQ (asked[0].patterns, "*.sib");
        EXPECT_EQ (asked[0].initialLocation, juce::File());
        EXPECT_EQ (tool().getState()[State::partTemplateFile].toString(), c.expected);
    }
    EXPECT_EQ (selector.getShownName(), "My Template.sib");
    const auto image = quill::test::paintComponent (selector, juce::Colours::black);
    // The field's grey, and white letters on it.
    EXPECT_EQ (image.getPixelAt (selector.getWidth() / 2, 3).getARGB(), 0xff666666u);
    EXPECT_GT (quill::test::countPixels (image, { 5, 5, 100, 20 }, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }), 10);
}
} // namespace trv_gadget_test
} // namespace
} // namespace trv
