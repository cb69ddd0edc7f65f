/*
 * Checks the text tables of four enumerations with one shared template, so each test only lists
 * its texts in value order. The position in that list is the expected number, which means that
 * reordering or inserting a text changes the meaning of stored values.
 */
#include "products/nox/model/HeightMode.h"
#include "products/nox/model/KeyEditorActiveTool.h"
#include "products/nox/model/LaneType.h"
#include "products/nox/model/StaffType.h"

#include <gtest/gtest.h>

#include <vector>

namespace nox
{
namespace
{
namespace text_enumerations_test
{
namespace
{
// Each stored enumeration: its texts in value order; unknown text reads as value 0 and an
// unknown value writes value 0's text.
template <typename Enum>
void expectTable (const std::vector<const char*>& texts)
{
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE (texts[i]);
        EXPECT_EQ (Enum::fromString (texts[i]).value, static_cast<int> (i));
        EXPECT_EQ (Enum (static_cast<int> (i)).toString(), texts[i]);
    }

    for (const auto* other : { "", "bogus", "x" })
        EXPECT_EQ (Enum::fromString (other).value, 0) << other;

    // The last text has a value above 0, so falling back to 0 is visible: "Audio" reads as 1 but
    // "audio" as 0. The first text would give 0 either way.
    const juce::String last (texts.back());
    EXPECT_EQ (Enum::fromString (last.toLowerCase()).value, 0) << "texts compare case-sensitively";
    // The table size and -1 are the nearest numbers outside the valid range on either side.
    EXPECT_EQ (Enum (static_cast<int> (texts.size())).toString(), texts.front());
    EXPECT_EQ (Enum (-1).toString(), texts.front());
}

TEST (TextEnumerationsTest, HeightMode) { expectTable<HeightMode> ({ "AutoFit", "Fixed" }); }
TEST (TextEnumerationsTest, KeyEditorActiveTool) { expectTable<KeyEditorActiveTool> ({ "Pointer", "Phantom" }); }
TEST (TextEnumerationsTest, LaneType) { expectTable<LaneType> ({ "None", "Velocity", "Automation" }); }
TEST (TextEnumerationsTest, StaffType) { expectTable<StaffType> ({ "Midi", "Audio" }); }
} // namespace
} // namespace text_enumerations_test
} // namespace
} // namespace nox
