// The drawn keyboard beside a piano roll: its keys, C labels and how the keys meet the rows.
#include "products/nox/lanes/PianoRollKeyboard.h"
#include "support/PianoRollRig.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace nox::roll
{
namespace
{
namespace piano_roll_keyboard_test
{
using quill::test::PianoRollRig;
} // namespace piano_roll_keyboard_test
} // namespace

using namespace piano_roll_keyboard_test;

TEST (PianoRollKeyboardTest, SeventyFiveWhiteAndFiftyThreeBlackKeys)
{
    PianoRollRig rig;
    rig.open (400, 200);
    const PianoRollKeyboard keyboard (rig.port());

    const auto& white = keyboard.getWhiteKeys();
    const auto& black = keyboard.getBlackKeys();
    ASSERT_EQ (white.size(), 75u);
    ASSERT_EQ (black.size(), 53u);
    EXPECT_TRUE (std::is_sorted (white.begin(), white.end()));
    EXPECT_TRUE (std::is_sorted (black.begin(), black.end()));
    EXPECT_EQ (white.front(), 0);
    EXPECT_EQ (white.back(), 127) << "G9";
    EXPECT_EQ (black.front(), 1);
    EXPECT_EQ (black.back(), 126);
    EXPECT_EQ (std::count (black.begin(), black.end(), 61), 1);
    EXPECT_EQ (std::count (white.begin(), white.end(), 61), 0);

    EXPECT_EQ (PianoRollKeyboard::cLabel (0), "C-1");
    EXPECT_EQ (PianoRollKeyboard::cLabel (60), "C4");
    EXPECT_EQ (PianoRollKeyboard::cLabel (120), "C9");
}

// Each C key ends where its row ends and each black key covers its row, at every zoom and
// scroll; the keys between divide the octave evenly.
TEST (PianoRollKeyboardTest, KeysMeetTheRows)
{
    for (const auto zoom : { 1.0, 0.6, 2.5 })
    {
        PianoRollRig rig;
        rig.setVerticalZoom (zoom);
        rig.open (400, 200);
        rig.port().setScrollDocY (333);
        const PianoRollKeyboard keyboard (rig.port());
        const auto& port = rig.port();
        const auto& white = keyboard.getWhiteKeys();
        const auto whiteHeight = port.getKeyViewHeight() * 12.0f / 7.0f;

        for (int i = 0; i < static_cast<int> (white.size()); ++i)
        {
            const auto pitch = white[static_cast<std::size_t> (i)];
            const auto top = port.getWhiteKeyViewY (75, i);

            if (pitch % 12 == 0)
            {
                EXPECT_NEAR (top + whiteHeight, port.getKeyViewY (pitch) + port.getKeyViewHeight(), 1e-3)
                    << "C" << pitch / 12 - 1 << " at zoom " << zoom;
            }

            if (i > 0)
            {
                EXPECT_NEAR (port.getWhiteKeyViewY (75, i - 1) - top, whiteHeight, 1e-3);
            }
        }

        EXPECT_LT (port.getWhiteKeyViewY (75, 74), port.getKeyViewY (127)) << "G9 starts just above row 0";
    }
}

// Painted at zoom 1 without scroll: white keys and their gaps, black keys on the left half of
// their rows, nothing of the lane control.
TEST (PianoRollKeyboardTest, Pixels)
{
    PianoRollRig rig;
    rig.open (400, 2304);
    PianoRollKeyboard keyboard (rig.port());
    keyboard.setSize (60, 2304);
    const auto image = quill::test::paintComponent (keyboard);
    const auto at = [&] (int x, int y) { return quill::test::argbAt (image, x, y); };

    // Pitch 61 (C#4) is row 66, y 1188 to 1206; C4's key ends at 1224.
    EXPECT_EQ (at (10, 1197), 0xff000000u) << "black key";
    EXPECT_EQ (at (29, 1197), 0xff000000u) << "black key, last column (60 / 2 + 5 − 5)";
    EXPECT_EQ (at (45, 1197), 0xffeeeeeeu) << "white key right of it";
    EXPECT_EQ (at (15, 1215), 0xffeeeeeeu) << "C4, below the black key";
    EXPECT_EQ (quill::test::countPixels (image, { 0, 0, 60, 2304 },
                                         [] (juce::Colour c) { return c.getRed() > c.getGreen() + 60; }), 0)
        << "no red";
}
} // namespace nox::roll
