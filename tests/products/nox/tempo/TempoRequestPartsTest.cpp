// The play-line follow-up half a second after a tempo edit or erase is sent.
#include "products/nox/tempo/EditTempoCurve.h"
#include "products/nox/tempo/EraseTempoCurve.h"
#include "products/nox/tempo/TempoRequestParts.h"

#include "support/FakeNoxara.h"
#include "support/ScoreBuilder.h"
#include "support/TempoCurveBuilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace nox::actions
{
namespace
{
namespace tempo_request_parts_test
{
// Counts the play-line requests outside itself, so that a call reaching a destroyed tool
// would still show.
struct CountingNoxara : quill::test::FakeNoxara
{
    explicit CountingNoxara (int& counter) : calls (counter) { quill::test::ScoreBuilder (score).bars (4, 4, 4); }
    void requestPlaybackLinePositionUpdate() override { ++calls; }
    int& calls;
};

TEST (TempoRequestPartsTest, TheFollowUpRunsOncePerSendAndOnlyWhileTheMainToolLives)
{
    int calls = 0;
    auto noxara = std::make_unique<CountingNoxara> (calls);
    quill::test::TempoCurveBuilder points (noxara->score);
    points.node (2, 0, 90.0f);

    EditTempoCurve edit (noxara->score, *noxara);
    EraseTempoCurve erase (points.curve, *noxara);

    edit.begin();
    edit.insertOrUpdateNode (1, 0, 100.0f);
    edit.commit (noxara->sender);
    edit.commit (noxara->sender); // closed: no second send, no second follow-up
    erase.begin();
    erase.eraseZoneByExpandingLimit (Poser (3, 0));
    erase.commit (noxara->sender); // erased nothing: nothing sent, no follow-up
    erase.begin();
    erase.eraseZoneByExpandingLimit (Poser (2, 0));
    erase.commit (noxara->sender);

    EXPECT_EQ (noxara->sender.methods(), juce::StringArray ({ "editTempoCurve", "eraseTempoCurve" }));
    EXPECT_EQ (calls, 0) << "not before its time";
    EXPECT_TRUE (quill::test::pumpMessagesUntil ([&] { return calls == 2; }, 5000));
    quill::test::pumpMessagesFor (700);
    EXPECT_EQ (calls, 2);

    // Sent, and the main tool goes away before the half second is over.
    edit.begin();
    edit.insertOrUpdateNode (1, 0, 110.0f);
    edit.commit (noxara->sender);
    erase.begin();
    erase.eraseZoneByExpandingLimit (Poser (1, 0));
    erase.commit (noxara->sender);
    noxara.reset();
    quill::test::pumpMessagesFor (1200);
    EXPECT_EQ (calls, 2);
}
} // namespace tempo_request_parts_test
} // namespace
} // namespace nox::actions
