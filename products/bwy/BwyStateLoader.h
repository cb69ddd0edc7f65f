#pragma once

#include "products/bwy/BwyState.h"

namespace bwy
{
// Fills the state's page list from the host's page report
// {"pageCount": n, "pageList": [{"index", "firstBar", "barCount", "systemCount"}, ...]}.
class BwyStateLoader
{
public:
    // Every page is replaced by the report's objects in order (a missing number reads 0;
    // an element that is not an object is skipped). The caller has checked the page count.
    static void load (BwyState state, const juce::var& report);
};
} // namespace bwy
