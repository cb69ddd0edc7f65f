// Hit-point labels on a plain lane in a desktop window, their forms, and the requests and
// replies between them and the host.
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/tempo/HitPointForm.h"
#include "products/nox/tempo/HitPointLabelsContainer.h"

#include "support/FakeNoxara.h"
#include "support/GestureDriver.h"
#include "support/PeerInput.h"
#include "support/Pixels.h"
#include "support/ScoreBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace hit_point_labels_gui_test
{
using quill::test::GestureDriver;
using Status = HitPointLabelElem::MouseStatus;

// Two hit points as the host would list them. addedId names the second, which has the place and
// label that the tests add themselves, so it can follow an addNewHitPoint at 3:512.
const char* const twoPointsReply = R"({"hitPointList": [
    {"id": 0, "bar": 2, "position": 0, "time": 2000, "label": "Intro"},
    {"id": 1, "bar": 3, "position": 512, "time": 5000, "label": "New hit point"}], "addedId": 1})";

// Eight 4/4 bars at 0.1 px per tick (a bar is 102.4 px) on a lane 820 px wide, with hit
// points 0 "Intro" at bar 1 tick 379 (view x 37.9) and 1 "Verse" at bar 4.
struct Rig
{
    // Passing false leaves the list empty, so that a test can add its own hit points after the
    // container has been set up.
    explicit Rig (bool withHitPoints = true)
    {
        quill::test::ScoreBuilder b (noxara.getScore());
        b.bars (8, 4, 4);
        if (withHitPoints)
        {
            b.hitPoint (0, 1, 379, "Intro");
            b.hitPoint (1, 4, 0, "Verse");
        }
        // View x is the tick times this zoom. Bar 4 starts at tick 3 x 1,024 = 3,072, so its label
        // sits at 307.2.
        camera.tree.setProperty (CameraState::zoomX, 0.1, nullptr);
        lane.setSize (820, 60);
        // The hit points are already in the list here, so their labels are made by initialize and
        // not by a later change of the list.
        container.initialize();
    }

    // The reference is good only until a reply rebuilds the labels, so tests fetch it again after
    // that. An index out of range throws.
    HitPointLabelElem& label (size_t index) { return *container.getLabels().at (index); }
    juce::ValueTree list() { return noxara.getScore().getOrCreateHitPointList().tree; }
    // Texts in label order, with "-" for a label that has no hit point.
    juce::StringArray labelTexts()
    {
        juce::StringArray texts;
        for (const auto& l : container.getLabels())
            texts.add (l->getHitPoint() ? l->getHitPoint()->getLabel() : "-");
        return texts;
    }

    // The order of these members matters: the lane uses the score, camera and snap, and the
    // container uses the lane. They are destroyed in reverse, so the container goes while its lane
    // still exists.
    quill::test::FakeNoxara noxara;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    Lane lane { LaneContext (noxara.getScore(), camera, snap) };
    HitPointLabelsContainer container { lane, noxara.getScore(), noxara };
};

// getBounds is relative to the parent, so the result is a place in the form only for the form's
// direct children, such as its buttons.
juce::Point<int> centreOf (juce::Component& c)
{
    return c.getBounds().getCentre();
}

// The labels have to mirror the list as trees are added and removed, matching hit points by the
// identity of their tree and not by its contents.
TEST (HitPointLabelsGuiTest, LabelsFollowTheList)
{
    {
        quill::test::FakeNoxara noxara;
        // Any list the fake score comes with is taken out first, so the one found below must have
        // been made by the container.
        noxara.score.tree.removeChild (noxara.score.tree.getChildWithName (HitPointList::HITPOINTLIST), nullptr);
        Lane lane (LaneContext (noxara.getScore(), CameraState (juce::ValueTree (CameraState::CAMERA_STATE)),
                                SnapSettings (juce::ValueTree (SnapSettings::SNAP_SETTINGS))));
        HitPointLabelsContainer container (lane, noxara.getScore(), noxara);
        container.initialize();
        // Looks the list up without creating it; getOrCreateHitPointList would make one itself and
        // hide a missing list.
        const auto list = noxara.score.tree.getChildWithName (HitPointList::HITPOINTLIST);
        EXPECT_TRUE (list.isValid()) << "a score without a list gets an empty one";
        EXPECT_EQ (list.getNumChildren(), 0);
        EXPECT_TRUE (container.getLabels().empty());
    }

    Rig rig;
    ASSERT_EQ (rig.labelTexts(), juce::StringArray ({ "Intro", "Verse" }));
    // The lane holds the very same label objects, in the same order.
    EXPECT_EQ (rig.lane.getObjects(), (std::vector<LaneElem*> { &rig.label (0), &rig.label (1) }));
    EXPECT_NEAR (rig.label (0).viewBounds().getX(), 37.9f, 1e-4f);
    // A closed label is 100 by 12 px with its top at 28.
    EXPECT_EQ (rig.label (0).viewBounds().withX (0), juce::Rectangle<float> (0, 28, 100, 12));

    // Two equal copies keep labels of their own; removing one takes only its own label.
    juce::ValueTree twin = rig.list().getChild (1).createCopy();
    // A copied ValueTree has equal contents but is a separate object, and == compares the object.
    // That is what lets the container tell the twin from the original.
    rig.list().appendChild (twin, nullptr);
    ASSERT_EQ (rig.container.getLabels().size(), 3u);
    auto* twinLabel = &rig.label (2);
    // Takes out the original, so the twin's label moves from index 2 to index 1 and must be the
    // same object as before.
    rig.list().removeChild (1, nullptr);
    ASSERT_EQ (rig.container.getLabels().size(), 2u);
    EXPECT_EQ (&rig.label (1), twinLabel);
    EXPECT_EQ (rig.label (1).getHitPoint()->tree, twin);
    // The removed label has to leave the lane as well, or the lane would keep a pointer to it.
    EXPECT_EQ (rig.lane.getObjects().size(), 2u);

    rig.container.removeHitPointLabel (HitPoint (twin.createCopy()));
    EXPECT_EQ (rig.container.getLabels().size(), 2u) << "an equal copy is not the same hit point";

    // Other trees under the list are no labels.
    rig.list().appendChild (juce::ValueTree ("NOTE"), nullptr);
    EXPECT_EQ (rig.container.getLabels().size(), 2u);
    // The copy kept the id of the original, so id 1 now leads to the twin's label.
    EXPECT_EQ (rig.container.findLabelForHitPointId (1), twinLabel);
    EXPECT_EQ (rig.container.findLabelForHitPointId (7), nullptr);
}

// Clicking labels: one open at a time, each with its form under it; a pending label opens nothing.
TEST (HitPointLabelsGuiTest, OpeningLabels)
{
    Rig rig;
    // The form is a desktop window placed by the lane's screen position, so the lane itself needs
    // a place on the screen.
    GestureDriver driver (rig.lane, { 40, 40 });
    auto& intro = rig.label (0);
    auto& verse = rig.label (1);

    // Calls the label's click handler directly, without going through the mouse.
    intro.onClick (intro);
    ASSERT_TRUE (intro.isOpen());
    ASSERT_NE (intro.getForm(), nullptr);
    EXPECT_EQ (intro.viewBounds().getY(), 25.0f) << "an open label sits 3 px higher";
    EXPECT_TRUE (intro.getForm()->isOnDesktop());
    EXPECT_EQ (intro.getForm()->getScreenPosition(), rig.lane.getScreenPosition() + juce::Point<int> (37, 48))
        << "view x 37.9 truncated, 48 px below the lane";
    EXPECT_EQ (intro.getForm()->getTextField().getText(), "Intro");

    verse.onClick (verse);
    EXPECT_FALSE (intro.isOpen());
    EXPECT_EQ (intro.getForm(), nullptr);
    EXPECT_TRUE (verse.isOpen());
    ASSERT_NE (verse.getForm(), nullptr);

    // The list gets the new hit point at once, and its label stays pending because no reply is
    // given in this test.
    rig.container.addNewHitPoint (Poser (3, 512));
    auto& pending = rig.label (2);
    ASSERT_TRUE (pending.isPending());
    pending.onClick (pending);
    EXPECT_FALSE (verse.isOpen()) << "the click closes the others";
    EXPECT_FALSE (pending.isOpen());
    EXPECT_EQ (pending.getForm(), nullptr);
    // Asking for the form directly must not get round the pending state either.
    pending.showHitPointForm();
    EXPECT_EQ (pending.getForm(), nullptr);

    // A label without a hit point has nothing to edit and no place, so it does not open and its
    // view x is 0.
    HitPointLabelElem& empty = rig.container.addHitPointLabel (std::nullopt);
    empty.open();
    EXPECT_FALSE (empty.isOpen());
    EXPECT_EQ (empty.getViewX(), 0.0f);

    // The ruler drags an open label by its drag view x.
    intro.onClick (intro);
    // While the label is dragged, this x replaces the one worked out from tick 379. The y stays at
    // 25, since the label is still open.
    intro.setDragViewX (300.0f);
    intro.setMouseStatus (Status::dragged);
    EXPECT_EQ (intro.viewBounds(), juce::Rectangle<float> (300, 25, 100, 12));
    // Lets queued messages run while the rig is still alive.
    quill::test::pumpMessagesFor (50);
}

// A new hit point shows at once; the reply rebuilds every label from the host's list and opens
// the new one, in either of the forms the host link hands over.
TEST (HitPointLabelsGuiTest, AddingAHitPoint)
{
    for (const bool asText : { false, true })
    {
        SCOPED_TRACE (asText ? "reply as JSON text" : "reply as an object");
        Rig rig (false);
        // Added after the container was set up, so this label comes from the container following
        // the list.
        quill::test::ScoreBuilder (rig.noxara.getScore()).hitPoint (0, 2, 0, "Intro");
        // Kept to compare identity later: the host's list holds an equal "Intro", so the text
        // alone could not show a rebuild.
        const auto before = rig.label (0).getHitPoint()->tree;

        rig.container.addNewHitPoint (Poser (3, 512));
        ASSERT_EQ (rig.noxara.sender.requests.size(), 1u);
        EXPECT_EQ (rig.noxara.sender.requests[0].method, "addHitPoint");
        // The format is the label, a semicolon, then bar and tick separated by a comma.
        EXPECT_EQ (rig.noxara.sender.requests[0].arg["dataStr"].toString(), "New hit point;3,512");
        EXPECT_EQ (rig.labelTexts(), juce::StringArray ({ "Intro", "New hit point" })) << "shown before the reply";

        if (asText)
            rig.noxara.sender.reply (0, juce::String (twoPointsReply));
        else
            rig.noxara.sender.replyWithJson (0, twoPointsReply);

        ASSERT_EQ (rig.labelTexts(), juce::StringArray ({ "Intro", "New hit point" }));
        // For ValueTree, != means another object, even though the label reads the same.
        EXPECT_NE (rig.label (0).getHitPoint()->tree, before) << "rebuilt";
        EXPECT_FALSE (rig.label (1).isPending());
        EXPECT_FALSE (rig.label (0).isOpen());
        EXPECT_TRUE (rig.label (1).isOpen()) << "the added point's form opens for naming it";
        EXPECT_NE (rig.label (1).getForm(), nullptr);
        EXPECT_EQ (rig.noxara.playLineUpdateRequests, 1);
        quill::test::pumpMessagesFor (30);
    }
}

// Covers two kinds of reply: a usable list that names no label to open, and something that is no
// list at all. The first still rebuilds the labels; the second must leave them alone.
TEST (HitPointLabelsGuiTest, AddRepliesThatOpenNothing)
{
    struct Case
    {
        const char* what;
        juce::var reply;
        // One text where the host's list was taken over; three where the rig's two hit points and
        // the new one remain.
        juce::StringArray labels;
    };
    const Case cases[] = {
        { "no label has the added id", juce::JSON::parse (R"({"hitPointList": [{"id": 0, "bar": 2, "position": 0, "label": "Intro"}], "addedId": 4})"),
          { "Intro" } },
        { "no added id", juce::JSON::parse (R"({"hitPointList": [{"id": 0, "bar": 2, "position": 0, "label": "Intro"}]})"),
          { "Intro" } },
        { "text that does not parse", juce::var ("{\"hitPointList\": [{\"id\": 0,"), { "Intro", "Verse", "New hit point" } },
        { "not an object", juce::var (false), { "Intro", "Verse", "New hit point" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Rig rig;
        rig.container.addNewHitPoint (Poser (3, 512));
        // Taken before the reply, so that a rebuild with the same texts would still be noticed.
        const auto first = rig.label (0).getHitPoint()->tree;
        rig.noxara.sender.reply (0, c.reply);
        EXPECT_EQ (rig.labelTexts(), c.labels);
        for (const auto& label : rig.container.getLabels())
            EXPECT_FALSE (label->isOpen());
        // Three labels mark the rows whose reply could not be used.
        if (c.labels.size() == 3)
        {
            EXPECT_EQ (rig.label (0).getHitPoint()->tree, first) << "nothing was rebuilt";
        }
    }

    // The window may close before the reply: the list still takes it, nothing else happens.
    quill::test::FakeNoxara noxara;
    quill::test::ScoreBuilder (noxara.getScore()).bars (4, 4, 4);
    {
        // The lane and the container live only in this block, while noxara and its score outlive
        // them.
        Lane lane (LaneContext (noxara.getScore(), CameraState (juce::ValueTree (CameraState::CAMERA_STATE)),
                                SnapSettings (juce::ValueTree (SnapSettings::SNAP_SETTINGS))));
        HitPointLabelsContainer container (lane, noxara.getScore(), noxara);
        container.initialize();
        container.addNewHitPoint (Poser (3, 512));
    }
    // The answer arrives after the container is gone, so handling it must not depend on the
    // container.
    noxara.sender.replyWithJson (0, twoPointsReply);
    // Only the added point was in the list before, so a count of two shows that the host's list
    // was taken over.
    EXPECT_EQ (noxara.getScore().getOrCreateHitPointList().tree.getNumChildren(), 2);
}

// The form driven as the user does: its buttons and keys through its own window, a press
// outside it through the lane's.
TEST (HitPointLabelsGuiTest, TheForm)
{
    Rig rig;
    GestureDriver driver (rig.lane, { 40, 40 });
    auto& verse = rig.label (1);
    // Refers to the whole list and not to one request, so it stays usable as further requests are
    // added.
    auto& sent = rig.noxara.sender.requests;

    verse.onClick (verse);
    auto* form = verse.getForm();
    ASSERT_NE (form, nullptr);
    // The field has the keyboard and its text is selected, so typing replaces the old label
    // straight away.
    EXPECT_TRUE (form->getTextField().isTextInputActive());
    EXPECT_EQ (form->getTextField().getHighlightedText(), "Verse") << "all of it selected";

    // A press outside removes the form and leaves the label open.
    driver.click ({ 600, 10 });
    // The press at x 600 is clear of both labels, which end at about 138 and 407.
    EXPECT_EQ (verse.getForm(), nullptr);
    EXPECT_TRUE (verse.isOpen());
    quill::test::pumpMessagesFor (30);

    // Cancel closes the label.
    verse.onClick (verse);
    // The earlier form is gone, so the pointer has to be fetched again each time a label is
    // opened.
    form = verse.getForm();
    ASSERT_NE (form, nullptr);
    ASSERT_TRUE (quill::test::clickInPeer (*form, centreOf (form->getCancelButton())));
    EXPECT_FALSE (verse.isOpen());
    EXPECT_EQ (verse.getForm(), nullptr);
    quill::test::pumpMessagesFor (30);
    // Neither the press outside nor Cancel may tell the host anything.
    EXPECT_TRUE (sent.empty());

    // Return saves the typed label as Save does; then Save and Delete are spent, Cancel is not.
    verse.onClick (verse);
    form = verse.getForm();
    ASSERT_NE (form, nullptr);
    auto& field = form->getTextField();
    // Clears the field without a change message, so that the next line leaves exactly "Coda".
    field.setText ("", false);
    field.insertTextAtCaret ("Coda");
    EXPECT_TRUE (field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    // The key press returns before the save has happened, so the test runs messages until the
    // request appears, for two seconds at most.
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return ! sent.empty(); }, 2000)) << "the field posts its Return";
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (sent[0].method, "editHitPoint");
    // The id, the new label and an empty last part.
    EXPECT_EQ (sent[0].arg["dataStr"].toString(), "1;Coda;");
    EXPECT_EQ (verse.getHitPoint()->getLabel(), "Coda") << "the label shows the change before the reply";
    EXPECT_FALSE (form->getSaveButton().isEnabled());
    EXPECT_FALSE (form->getDeleteButton().isEnabled());
    EXPECT_TRUE (form->getCancelButton().isEnabled());
    // Tries all three ways of saving or deleting again. The results of the clicks are ignored,
    // since the buttons are disabled and only the number of requests counts.
    quill::test::clickInPeer (*form, centreOf (form->getSaveButton()));
    quill::test::clickInPeer (*form, centreOf (form->getDeleteButton()));
    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Return is handled later, so counting at once could miss a second request.
    quill::test::pumpMessagesFor (50);
    EXPECT_EQ (sent.size(), 1u) << "nothing more before the reply";

    // The reply rebuilds the labels and so closes the form.
    rig.noxara.sender.replyWithJson (0, R"({"hitPointList": [{"id": 0, "bar": 1, "position": 379, "label": "Intro"},
                                                             {"id": 1, "bar": 4, "position": 0, "label": "Coda"}]})");
    EXPECT_EQ (rig.labelTexts(), juce::StringArray ({ "Intro", "Coda" }));
    EXPECT_FALSE (rig.label (1).isOpen());
    quill::test::pumpMessagesFor (30);

    // The Save button and Delete, clicked.
    auto& intro = rig.label (0);
    // The labels were rebuilt by the reply, so both the label and its form are fetched anew.
    intro.onClick (intro);
    form = intro.getForm();
    ASSERT_NE (form, nullptr);
    ASSERT_TRUE (quill::test::clickInPeer (*form, centreOf (form->getSaveButton())));
    ASSERT_EQ (sent.size(), 2u);
    // Save sends the label even though the text was not changed.
    EXPECT_EQ (sent[1].arg["dataStr"].toString(), "0;Intro;");
    // Clicking the other label closes this one while its save is still unanswered; that request
    // never gets a reply here.
    rig.label (1).onClick (rig.label (1));
    form = rig.label (1).getForm();
    ASSERT_NE (form, nullptr);
    ASSERT_TRUE (quill::test::clickInPeer (*form, centreOf (form->getDeleteButton())));
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[2].method, "deleteHitPoint");
    // Deleting needs nothing but the id.
    EXPECT_EQ (sent[2].arg["dataStr"].toString(), "1");
    EXPECT_EQ (rig.labelTexts(), juce::StringArray ({ "Intro", "Coda" })) << "kept until the reply";
    // Answers the third request, the deletion. The label goes because the host's list no longer
    // has the hit point.
    rig.noxara.sender.replyWithJson (2, R"({"hitPointList": [{"id": 0, "bar": 1, "position": 379, "label": "Intro"}]})");
    EXPECT_EQ (rig.labelTexts(), juce::StringArray ({ "Intro" }));
    quill::test::pumpMessagesFor (30);
}

// A label drawn alone: the body, the hover shade, the wheels of an open label.
TEST (HitPointLabelsGuiTest, LabelPainting)
{
    Rig rig;
    auto& verse = rig.label (1); // view x 307.2
    // Paints only this label on white. It ends at x 407.2, so an image 420 px wide holds all of
    // it.
    const auto paint = [&] { return quill::test::paintToImage (420, 50, [&] (juce::Graphics& g) { verse.paint (g); }, juce::Colours::white); };
    // The yellow body is high in red and green, so testing these two separates text and wheels
    // from it; blue would not, as it is low in yellow too.
    const auto isDark = [] (juce::Colour c) { return c.getRed() < 0x70 && c.getGreen() < 0x70; };

    const auto closed = paint();
    // A spot inside the body but to the right of the short text, so it shows the plain fill.
    const auto body = closed.getPixelAt (380, 30);
    EXPECT_GT (body.getRed(), 0xf0);
    EXPECT_GT (body.getGreen(), 0xe0);
    EXPECT_LT (body.getBlue(), 0x80) << "yellow";
    // A closed body ends at y 40, so anything dark below that would be a wheel.
    EXPECT_EQ (quill::test::countPixels (closed, { 307, 41, 100, 5 }, isDark), 0) << "no wheels";
    EXPECT_GT (quill::test::countPixels (closed, { 311, 30, 60, 8 }, isDark), 10) << "the text";

    verse.setMouseStatus (Status::hovered);
    const auto hovered = paint().getPixelAt (380, 30);
    EXPECT_LT (hovered.getBrightness(), body.getBrightness() - 0.2f);

    verse.open();
    const auto open = paint();
    // The open body moves up to y 25 and ends at 37, which leaves the wheels visible below it.
    EXPECT_GT (quill::test::countPixels (open, { 318, 40, 9, 4 }, isDark), 6) << "the first wheel, under the body";
    EXPECT_GT (quill::test::countPixels (open, { 394, 40, 9, 4 }, isDark), 6) << "the last wheel";
    // The label still has the hovered status from above, and yet the pixel must equal the unshaded
    // one.
    EXPECT_EQ (open.getPixelAt (380, 30), body) << "open labels are not shaded by the hover";

    HitPointLabelElem& empty = rig.container.addHitPointLabel (std::nullopt);
    const auto bare = quill::test::paintToImage (120, 50, [&] (juce::Graphics& g) { empty.paint (g); }, juce::Colours::white);
    // The closed body covers y 28 to 40 from x 0, so this pixel lies inside it. White showing
    // through lifts the blue, which is low in the solid yellow.
    EXPECT_GT (bare.getPixelAt (60, 34).getBlue(), body.getBlue() + 40) << "half transparent over white";
    verse.close();
    quill::test::pumpMessagesFor (30);
}

// Closed, hovered, open and pending labels and a form, on screen.
TEST (HitPointLabelsGuiTest, LabelsOnScreen)
{
    // Puts the label states next to each other in a real window and saves the picture, so that
    // they can also be looked at.
    Rig rig;
    quill::test::ScoreBuilder b (rig.noxara.getScore());
    b.hitPoint (2, 6, 0, "Chorus with a long name");
    rig.lane.setSize (820, 50);
    GestureDriver driver (rig.lane, { 40, 40 });
    // Becomes the fourth label, after the rig's two and the one added above, and stays pending.
    rig.container.addNewHitPoint (Poser (7, 512));
    rig.label (2).setMouseStatus (Status::hovered);
    rig.label (1).onClick (rig.label (1));
    // Gives the windows time to be painted before the screen is captured.
    quill::test::pumpMessagesFor (300);

    // Starts at the lane's corner but is taller than its 50 px, because the form hangs 48 px below
    // the lane's top and is a window of its own.
    const auto shot = quill::test::captureScreen ({ 40, 40, 820, 200 });
    ASSERT_TRUE (shot.isValid());
    quill::test::saveArtifact (shot, "hit-point-labels");

    // Turns the form's screen position into a place in the captured picture, which begins at 40,
    // 40.
    const auto formAt = rig.label (1).getForm()->getScreenPosition() - juce::Point<int> (40, 40);
    EXPECT_EQ (shot.getPixelAt (formAt.x + 100, formAt.y + 30).getARGB(), 0xff666666u) << "the form's face";
    const auto isDark = [] (juce::Colour c) { return c.getRed() < 0x70 && c.getGreen() < 0x70; };
    // These rows lie under the open body, which ends at y 37.
    EXPECT_GT (quill::test::countPixels (shot, { 318, 41, 16, 3 }, isDark), 4) << "the wheels of the open label";
    rig.label (1).close();
    quill::test::pumpMessagesFor (30);
}
} // namespace hit_point_labels_gui_test
} // namespace
} // namespace nox
