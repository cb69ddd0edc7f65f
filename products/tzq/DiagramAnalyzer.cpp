/*
 * Lists a fingering's pitches by descending string number; strings without a pitch leave no gap,
 * so positions do not identify strings.
 */
#include "products/tzq/DiagramAnalyzer.h"

namespace tzq
{
std::vector<int> DiagramAnalyzer::getMidiPitches (const Fingering& fingering) const
{
    std::vector<int> pitches;
    for (int stringNumber = GuitarTuning::numStrings; stringNumber >= 1; --stringNumber)
        if (const auto pitch = fingering.getMidiPitchForStringOp (stringNumber, tuning))
            pitches.push_back (*pitch);
    return pitches;
}
} // namespace tzq
