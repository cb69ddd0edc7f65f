#pragma once

#include "standin/score/SimulatedScore.h"

namespace standin
{
// A score saved as a PDF, as the host prints it: one A4 page per page of the score's layout,
// each with the title, the part name and the page number, and every system drawn with its
// staves, bar lines, bar numbers and note heads.
class ScorePdfWriter
{
public:
    // False when the file cannot be written.
    static bool write (const SimulatedScore& score, const juce::File& file);
};
} // namespace standin
