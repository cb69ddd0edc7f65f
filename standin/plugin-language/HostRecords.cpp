/*
 * Empties all five lists of recorded requests, so later checks start fresh.
 */
#include "standin/plugin-language/HostRecords.h"

namespace standin
{
void HostRecords::clear()
{
    messageBoxes.clear();
    questions.clear();
    traces.clear();
    launches.clear();
    menuEntries.clear();
}
} // namespace standin
