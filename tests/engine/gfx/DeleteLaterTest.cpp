/*
 * Checks that a component handed over for deferred deletion is hidden immediately but destroyed
 * only when the message loop runs. A counter raised in the destructor shows when, and how often,
 * deletion happens.
 */
#include "engine/gfx/DeleteLater.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
namespace delete_later_test
{
namespace
{
struct Tracked : juce::Component
{
    explicit Tracked (int& d) : deletions (d) {}
    ~Tracked() override { ++deletions; }
    int& deletions;
};

TEST (DeleteLaterTest, HiddenAtOnceDeletedOnALaterTurnOfTheLoop)
{
    int deletions = 0;
    auto owned = std::make_unique<Tracked> (deletions);
    owned->setVisible (true);
    // Keeps the address, because the move below empties the owning pointer while the object is
    // still alive.
    auto* raw = owned.get();

    gfx::deleteLater (std::move (owned));
    EXPECT_EQ (deletions, 0);
    EXPECT_FALSE (raw->isVisible());

    quill::test::pumpMessagesFor (20);
    EXPECT_EQ (deletions, 1);
}

TEST (DeleteLaterTest, AComponentDeletedMeanwhileIsNotDeletedAgain)
{
    int deletions = 0;
    auto owned = std::make_unique<Tracked> (deletions);
    auto* raw = owned.get();
    gfx::deleteLater (std::move (owned));

    // Stands for another owner destroying the component first; the pending deletion must notice,
    // or the object would be freed twice.
    delete raw;
    quill::test::pumpMessagesFor (20);
    EXPECT_EQ (deletions, 1);
}

TEST (DeleteLaterTest, NothingToDeleteIsFine)
{
    gfx::deleteLater (nullptr);
    quill::test::pumpMessagesFor (5);
}
} // namespace
} // namespace delete_later_test
} // namespace
