/*
 * Collects pitches by walking the staves and then the bars in the order the caller lists them; a
 * bar the model cannot find adds nothing, so the result is simply shorter.
 */
#include "support/PassagePitches.h"

namespace quill::test
{
std::vector<int> passagePitches (standin::ScoreModel& model, std::initializer_list<int> staves, std::initializer_list<int> bars,
                                 int markedStaff)
{
    std::vector<int> pitches;
    for (int staff : staves)
        for (int bar : bars)
            if (auto* found = model.findBar (staff, bar))
                for (auto& o : found->objects)
                    for (auto& n : o->notes)
                        pitches.push_back (n->pitch + (staff == markedStaff ? 1000 : 0));
    return pitches;
}
} // namespace quill::test
