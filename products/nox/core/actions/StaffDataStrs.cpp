/*
 * Turns staff data into the compact strings that the solo, mute and track-name requests carry. The
 * solo string walks the whole score through the id list, while the other two read a single staff.
 */
#include "products/nox/core/actions/StaffDataStrs.h"

#include "products/nox/core/actions/DataStr.h"
#include "products/nox/model/Score.h"

namespace nox::actions
{
std::vector<int> listStaffIds (const Score& score)
{
    std::vector<int> ids;

    if (const auto staves = score.findStaffList())
    {
        ids.reserve (static_cast<size_t> (staves->getNumChildren()));
        // A staff without an id still adds an entry, so the result has one per child. Without a
        // staff list it is empty, and soloing staff 2 gives "2;T;".
        for (const auto& staff : *staves)
            ids.push_back (static_cast<int> (staff.getProperty (Staff::id, -1)));
    }

    return ids;
}

juce::String buildStaffSoloDataStr (Staff& staff, bool solo, Score& score)
{
    juce::StringArray ids;
    for (const auto id : listStaffIds (score))
        ids.add (juce::String (id));

    return juce::String (staff.getId()) + ";" + (solo ? "T" : "F") + ";" + ids.joinIntoString (",");
}

juce::String buildStaffMuteDataStr (Staff& staff, Staff::Mute mute)
{
    const char* flag = "";
    switch (mute)
    {
        case Staff::Mute::muted: flag = "M"; break;
        case Staff::Mute::halfMuted: flag = "H"; break;
        case Staff::Mute::notMuted: flag = "N"; break;
    }

    // Staff 3 half-muted gives "3,H".
    return juce::String (staff.getId()) + "," + flag;
}

juce::String buildSetTrackPropsDataStr (const Staff& staff)
{
    return "staffIndex:" + juce::String (staff.getId())
         + "|name:" + escapeDataStrText (staff.tree[Staff::name].toString())
         + "|shortName:" + escapeDataStrText (staff.tree[Staff::shortName].toString());
}
} // namespace nox::actions
