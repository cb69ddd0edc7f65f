/*
 * Keeps the open pitches of a six-string neck, filled with the standard tuning on construction and
 * looked up by one-based string number.
 */
#include "products/tzq/FretboardSetup.h"

namespace tzq
{
FretboardSetup::FretboardSetup()
{
    setStandardTuning();
}

void FretboardSetup::setStandardTuning()
{
    openMidiByString = kStandardOpenMidiByString;
}

int FretboardSetup::getOpenMidi (int stringNumber) const
{
    if (stringNumber < 1 || stringNumber > kNumStrings)
        return 0;
    return openMidiByString[(std::size_t) (stringNumber - 1)];
}
} // namespace tzq
