#pragma once

#include "products/otq/Score.h"

#include <juce_core/juce_core.h>

namespace otq
{
// Fills the walking-bass model from the score-side "fetch" reply: false when the selection
// is no passage, otherwise an object with "barList" and "staffList". Wrong types never
// fail: lists that are not arrays and elements that are not objects are skipped, values
// convert the way juce::var does (a missing number is 0).
class ScoreLoader
{
public:
    explicit ScoreLoader (Score& score) : score (score) {}

    // Clears the score, then loads the reply; returns whether the reply was an object.
    bool load (const juce::var& reply);

    // Fills one staff bar from its item: its bar number and its chords.
    bool loadStaffBar (const juce::var& item, StaffBar& bar);

private:
    Score& score;
};
} // namespace otq
