/*
 * Checks how three small value types turn into text and back: a pedaling as seven characters,
 * beams and line type as words. Inputs go in through fromString or a raw number, and the results
 * are read through toString or the stored value. Most cases sit at the edges, where unknown input
 * has to fall back to a fixed result.
 */
#include "products/qwl/QwlBeams.h"
#include "products/qwl/QwlLineType.h"
#include "products/qwl/QwlPedaling.h"

#include <gtest/gtest.h>

namespace qwl
{
namespace
{
namespace qwl_pedaling_test
{
struct TextCase
{
    const char* text;
    const char* readBack;
};
} // namespace qwl_pedaling_test

TEST (QwlPedaling, TextFormReadsSevenPedalsOrNone)
{
    const qwl_pedaling_test::TextCase cases[] {
        { "#b-#b-#", "#b-#b-#" },
        { "##--##-", "##--##-" },
        { "#b-x---", "-------" },   // a stray character voids the pedals already read
        { "##", "-------" },        // too short
        { "", "-------" },
        { "bbbbbbb##", "bbbbbbb" }, // past the seventh is ignored
        { "B------", "-------" },   // only the lower-case b is a flat
    };
    // Comparing the text after a full round trip also checks its length: "##" comes back as seven
    // dashes, not two.
    for (const auto& c : cases)
        EXPECT_EQ (QwlPedaling::fromString (c.text).toString(), c.readBack) << c.text;
}

TEST (QwlPedaling, PositionsByPedalName)
{
    const auto eMajor = QwlPedaling::fromString ("##--##-");
    EXPECT_EQ (eMajor.getPedalPosition ("D"), QwlPedalPosition::sharp);
    EXPECT_EQ (eMajor.getPedalPosition ("B"), QwlPedalPosition::natural);
    EXPECT_EQ (eMajor.getPedalPosition ("G"), QwlPedalPosition::sharp);
    EXPECT_EQ (eMajor.getPedalPosition ("H"), QwlPedalPosition::natural);

    // A new pedaling starts all natural. The lone b in seventh place is A's, and the unknown "X"
    // and lower-case "e" leave no mark.
    QwlPedaling pedaling;
    pedaling.setPedalPosition ("A", QwlPedalPosition::flat);
    pedaling.setPedalPosition ("X", QwlPedalPosition::sharp);
    pedaling.setPedalPosition ("e", QwlPedalPosition::sharp);
    EXPECT_EQ (pedaling.toString(), "------b");
}

TEST (QwlBeamsAndLineType, UnknownTextsAndValues)
{
    EXPECT_EQ (QwlBeams::fromString ("Beams2").value, QwlBeams::beams2);
    EXPECT_EQ (QwlBeams::fromString ("Beams5").value, QwlBeams::beams5);
    EXPECT_EQ (QwlBeams::fromString ("Beams7").value, QwlBeams::beams4);
    EXPECT_EQ (QwlBeams::fromString ("").value, QwlBeams::beams4);
    // The number 3 still has a name, while 4 and -1 give empty text. Line type differs here: 7
    // reads as "Straight".
    EXPECT_EQ (QwlBeams (3).toString(), "Beams5");
    EXPECT_EQ (QwlBeams (4).toString(), "");
    EXPECT_EQ (QwlBeams (-1).toString(), "");

    EXPECT_EQ (QwlLineType::fromString ("Wavy").value, QwlLineType::wavy);
    EXPECT_EQ (QwlLineType::fromString ("Gliss").value, QwlLineType::gliss);
    EXPECT_EQ (QwlLineType::fromString ("wavy").value, QwlLineType::straight);
    EXPECT_EQ (QwlLineType (2).toString(), "Gliss");
    EXPECT_EQ (QwlLineType (7).toString(), "Straight");
}
} // namespace
} // namespace qwl
