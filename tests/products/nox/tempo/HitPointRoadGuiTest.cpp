// Hit points end to end: labels on a lane over the real tool's model, requests through the real
// host link to the stand-in running the real score-side script, replies rebuilding the labels.
#include "products/nox/core/INoxara.h"
#include "products/nox/core/ReplyAppliers.h"
#include "products/nox/editor/lanekit/Lane.h"
#include "products/nox/tempo/EditHitPoint.h"
#include "products/nox/tempo/HitPointForm.h"
#include "products/nox/tempo/HitPointLabelsContainer.h"
#include "standin/score/ScoreModel.h"

#include "support/GestureDriver.h"
#include "support/KeyEditorRoad.h"
#include "support/PeerInput.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace nox
{
namespace
{
namespace hit_point_road_gui_test
{
// Six 4/4 bars at 120 bpm: a bar lasts 2000 ms.
const char* const hitPointRoadScore = R"({"tempo": 120,
    "bars": [{"meter": "4/4"}, {}, {}, {}, {}, {}],
    "staves": [{"fullName": "Flute"}],
    "hitPoints": [{"time": 0, "label": "Intro"}, {"time": 2000, "label": "A;B"}],
    "selection": {"passage": {"firstBar": 1, "lastBar": 6, "topStaff": 1, "bottomStaff": 1}}})";

// "label@time" of the host's hit points, in its order.
juce::StringArray hostHitPoints (standin::ScoreModel& model)
{
    juce::StringArray texts;
    for (const auto& point : model.hitPoints)
        texts.add (point.label + "@" + juce::String (point.timeMillis));
    return texts;
}

struct Road
{
    Road()
    {
        road.openDescription (hitPointRoadScore);
        opened = road.open();
        camera.tree.setProperty (CameraState::zoomX, 0.1, nullptr);
        // Built on the model the opening filled.
        lanePtr = std::make_unique<Lane> (LaneContext (road.noxara().getScore(), camera, snap));
        lanePtr->setSize (820, 50);
        containerPtr = std::make_unique<HitPointLabelsContainer> (*lanePtr, road.noxara().getScore(), road.noxara());
    }

    // "id:label@bar,pos" of the local labels, in their order.
    juce::StringArray labels() const
    {
        juce::StringArray texts;
        for (const auto& label : container().getLabels())
        {
            const auto& point = *label->getHitPoint();
            texts.add ((label->isPending() ? juce::String ("?") : juce::String (point.getId())) + ":" + point.getLabel()
                       + "@" + point.getPoser().toString());
        }
        return texts;
    }

    juce::ValueTree firstHitPoint() const { return container().getLabels().front()->getHitPoint()->tree; }

    // Waits until a reply replaced the first label's hit point, taken before the request was
    // sent (every reply rebuilds them all).
    bool waitForRebuild (const juce::ValueTree& first)
    {
        return quill::test::pumpMessagesUntil ([&]
        {
            return container().getLabels().empty() || firstHitPoint() != first;
        });
    }

    HitPointLabelElem* findLabel (const juce::String& text) const
    {
        for (const auto& label : container().getLabels())
            if (label->getHitPoint()->getLabel() == text)
                return label.get();
        return nullptr;
    }

    void move (HitPointLabelElem& label, const Poser& poser)
    {
        actions::EditHitPoint request;
        request.begin();
        request.updateHitPointPoser (*label.getHitPoint(), poser);
        auto& nox = road.noxara();
        request.setOnResponse ([&nox] (juce::var reply) { actions::applyTempoActionHitPointsReply (reply, nox); });
        request.commit (nox.getProductActionSender());
    }

    quill::test::KeyEditorRoad road { "" };
    bool opened = false;
    CameraState camera { juce::ValueTree (CameraState::CAMERA_STATE) };
    SnapSettings snap { juce::ValueTree (SnapSettings::SNAP_SETTINGS) };
    Lane& lane() const { return *lanePtr; }
    HitPointLabelsContainer& container() const { return *containerPtr; }

    std::unique_ptr<Lane> lanePtr;
    std::unique_ptr<HitPointLabelsContainer> containerPtr;
};

TEST (HitPointRoadGuiTest, AddNameMoveAndDeleteInTheScore)
{
    Road r;
    ASSERT_TRUE (r.opened);
    r.container().initialize();
    quill::test::GestureDriver driver (r.lane(), { 40, 40 });
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@2,0" }));

    // Added at bar 3 tick 512: shown at once, created by the script at that place's time, and
    // the reply opens its form.
    r.container().addNewHitPoint (Poser (3, 512));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@2,0", "?:New hit point@3,512" }));
    ASSERT_TRUE (r.road.waitForHost ([] (standin::ScoreModel& m) { return m.hitPoints.size() == 3; }));
    EXPECT_EQ (hostHitPoints (r.road.hostModel()), juce::StringArray ({ "Intro@0", "A;B@2000", "New hit point@5000" }));
    ASSERT_TRUE (quill::test::pumpMessagesUntil ([&] { return r.findLabel ("New hit point") != nullptr
                                                             && r.findLabel ("New hit point")->getForm() != nullptr; }));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@2,0", "2:New hit point@3,512" }));
    auto* added = r.findLabel ("New hit point");
    EXPECT_TRUE (added->isOpen());

    // Named in its form.
    auto* form = added->getForm();
    form->getTextField().setText ("Coda", false);
    auto first = r.firstHitPoint();
    ASSERT_TRUE (quill::test::clickInPeer (*form, form->getSaveButton().getBounds().getCentre()));
    ASSERT_TRUE (r.road.waitForHost ([] (standin::ScoreModel& m) { return hostHitPoints (m).contains ("Coda@5000"); }));
    ASSERT_TRUE (r.waitForRebuild (first));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@2,0", "2:Coda@3,512" }));
    EXPECT_FALSE (r.findLabel ("Coda")->isOpen()) << "the rebuilt labels are closed";

    // Moved to bar 5.
    first = r.firstHitPoint();
    r.move (*r.findLabel ("Coda"), Poser (5, 0));
    ASSERT_TRUE (r.road.waitForHost ([] (standin::ScoreModel& m) { return hostHitPoints (m).contains ("Coda@8000"); }));
    ASSERT_TRUE (r.waitForRebuild (first));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@2,0", "2:Coda@5,0" }));

    // A label holding a separator, moved, keeps its name and every label.
    first = r.firstHitPoint();
    r.move (*r.findLabel ("A;B"), Poser (4, 0));
    ASSERT_TRUE (r.road.waitForHost ([] (standin::ScoreModel& m) { return hostHitPoints (m).contains ("A;B@6000"); }));
    ASSERT_TRUE (r.waitForRebuild (first));
    EXPECT_EQ (hostHitPoints (r.road.hostModel()), juce::StringArray ({ "Intro@0", "A;B@6000", "Coda@8000" }));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@4,0", "2:Coda@5,0" }));

    // A place the score cannot hold: the host refuses and answers its list as it is.
    first = r.firstHitPoint();
    r.move (*r.findLabel ("Intro"), Poser (9, 0));
    ASSERT_TRUE (r.waitForRebuild (first));
    EXPECT_EQ (hostHitPoints (r.road.hostModel()), juce::StringArray ({ "Intro@0", "A;B@6000", "Coda@8000" }));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@4,0", "2:Coda@5,0" }));

    // Deleted from its form.
    auto* coda = r.findLabel ("Coda");
    coda->onClick (*coda);
    form = coda->getForm();
    ASSERT_NE (form, nullptr);
    first = r.firstHitPoint();
    ASSERT_TRUE (quill::test::clickInPeer (*form, form->getDeleteButton().getBounds().getCentre()));
    ASSERT_TRUE (r.road.waitForHost ([] (standin::ScoreModel& m) { return m.hitPoints.size() == 2; }));
    ASSERT_TRUE (r.waitForRebuild (first));
    EXPECT_EQ (hostHitPoints (r.road.hostModel()), juce::StringArray ({ "Intro@0", "A;B@6000" }));
    EXPECT_EQ (r.labels(), juce::StringArray ({ "0:Intro@1,0", "1:A;B@4,0" }));
    quill::test::pumpMessagesFor (30);
    r.road.road.expectNoErrors();
}
} // namespace hit_point_road_gui_test
} // namespace
} // namespace nox
