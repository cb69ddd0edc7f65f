/*
 * Checks that a fingering and a tuning together give the MIDI pitches that sound, from string 6 up
 * to string 1.
 */
#include "products/tzq/DiagramAnalyzer.h"

#include <gtest/gtest.h>

namespace tzq
{
namespace
{
namespace diagram_analyzer_test
{
namespace
{
TEST (DiagramAnalyzer, ListsSoundingPitchesFromTheLowestString)
{
    Fingering fBarre;
    // The barre sounds on strings 6, 2 and 1 as 40 + 1, 59 + 1 and 64 + 1; a higher spot replaces
    // it on the others, as on string 5 with 45 + 3 = 48.
    fBarre.setBarreAtFret (1);
    fBarre.setPlayingSpot (5, 3, std::nullopt);
    fBarre.setPlayingSpot (4, 3, std::nullopt);
    fBarre.setPlayingSpot (3, 2, std::nullopt);

    EXPECT_EQ (DiagramAnalyzer (GuitarTuning()).getMidiPitches (fBarre),
               (std::vector<int> { 41, 48, 53, 57, 60, 65 }));

    // Muted strings are left out; spots on strings a guitar does not have change nothing.
    auto cMajor = Fingering::fromString (R"({"stringModes":[{"stringNumber":6,"stringMode":"Muted"},
        {"stringNumber":3,"stringMode":"Open"},{"stringNumber":1,"stringMode":"Open"}],
        "playingSpots":[{"fretNumber":3,"stringNumber":5},{"fretNumber":2,"stringNumber":4},
        {"fretNumber":1,"stringNumber":2},{"fretNumber":9,"stringNumber":7},{"fretNumber":9,"stringNumber":0}]})");
    EXPECT_EQ (DiagramAnalyzer (GuitarTuning()).getMidiPitches (cMajor), (std::vector<int> { 48, 52, 55, 60, 64 }));
    // The tuning text starts at string 1, so string 5 is 43 here and fret 3 gives 46.
    EXPECT_EQ (DiagramAnalyzer (GuitarTuning::fromString ("62,59,55,50,43,38")).getMidiPitches (cMajor),
               (std::vector<int> { 46, 52, 55, 60, 62 }));
}
} // namespace
} // namespace diagram_analyzer_test
} // namespace
} // namespace tzq
