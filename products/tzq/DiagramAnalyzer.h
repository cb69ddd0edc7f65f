#pragma once

#include "products/tzq/Fingering.h"

namespace tzq
{
// Derives what a fingering sounds in one tuning.
class DiagramAnalyzer
{
public:
    explicit DiagramAnalyzer (GuitarTuning tuningToUse) : tuning (tuningToUse) {}

    // Sounding pitches from string 6 up to string 1, muted strings left out.
    std::vector<int> getMidiPitches (const Fingering& fingering) const;

private:
    GuitarTuning tuning;
};
} // namespace tzq
