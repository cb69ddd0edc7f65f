/*
 * Walks the score's staff list and pairs each numbered staff with its encoded metadata, all in one
 * argument. Without a staff list the argument is still set, with no entries.
 */
#include "products/nox/core/actions/StoreAllStavesMetaData.h"

#include "products/nox/codecs/StaffMetaDataCodec.h"
#include "products/nox/model/Score.h"

namespace nox::actions
{
void StoreAllStavesMetaData::buildAndSetArg (const Score& score)
{
    juce::Array<juce::var> entries;

    if (const auto staves = score.findStaffList())
    {
        for (const auto& staffTree : *staves)
        {
            const auto id = static_cast<int> (staffTree.getProperty (Staff::id, -1));

            // A missing id reads as -1 and is dropped here together with 0: ids -1, 0 and 2 leave
            // one entry, for staff 2.
            if (id <= 0)
                continue;

            auto* entry = new juce::DynamicObject();
            entry->setProperty ("staffNum", id);
            entry->setProperty ("payload", score::io::StaffMetaDataCodec::encode (Staff (staffTree)));
            entries.add (juce::var (entry));
        }
    }

    auto* object = new juce::DynamicObject();
    object->setProperty ("entries", entries);
    setArg (juce::var (object));
}
} // namespace nox::actions
