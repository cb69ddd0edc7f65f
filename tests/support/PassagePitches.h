#pragma once

#include "standin/score/ScoreModel.h"

#include <initializer_list>
#include <vector>

namespace quill::test
{
// Every note's pitch in the bars of the staves of a stand-in score, staff by staff and bar by
// bar, in the order the score keeps them; the pitches of `markedStaff` come 1000 higher, so
// that a staff that must stay put (a drum staff) can be told apart.
std::vector<int> passagePitches (standin::ScoreModel& model, std::initializer_list<int> staves, std::initializer_list<int> bars,
                                 int markedStaff = -1);
} // namespace quill::test
