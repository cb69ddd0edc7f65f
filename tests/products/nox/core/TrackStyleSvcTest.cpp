/*
 * Checks how a staff gets its colour, initials and icon. TrackStyleFactoryPresetSvc picks a row of
 * a fixed table from the staff's instrument type and name; TrackStyleSvc builds on such a result,
 * takes the initials from the staff itself and applies the overrides stored in the staff's
 * metadata. The tests build small staff trees and compare the resolved style, covering the order
 * in which the matching rules are tried and the fallback when none fits.
 */
#include "products/nox/core/KeyEditorConstants.h"
#include "products/nox/core/TrackStyleSvc.h"
#include "products/nox/model/StaffMetaData.h"

#include <gtest/gtest.h>

#include <optional>

namespace nox
{
namespace
{
namespace track_style_svc_test
{
namespace
{
using IconId = TrackIconRegistry::IconId;

// Empty arguments leave the property out altogether, so the cases with empty text test a staff
// that lacks the property, not one that holds an empty string.
Staff makeStaff (const juce::String& instrumentType, const juce::String& name, const juce::String& shortName = {})
{
    Staff staff { juce::ValueTree (Staff::STAFF) };
    if (instrumentType.isNotEmpty())
        staff.tree.setProperty (Staff::instrumentType, instrumentType, nullptr);
    if (name.isNotEmpty())
        staff.tree.setProperty (Staff::name, name, nullptr);
    if (shortName.isNotEmpty())
        staff.tree.setProperty (Staff::shortName, shortName, nullptr);
    return staff;
}

TEST (TrackStyleFactoryPresetSvcTest, StavesFindTheirRowByTypeThenNameThenTypePrefix)
{
    const juce::Colour wind (0xff48c3ee), brass (0xfffcd638), unpitched (0xff39b54a), strings (0xffef4136);
    struct Case
    {
        const char* instrumentType;
        const char* name;
        std::optional<juce::String> styleId; // of the row found; none for the row without one
        juce::Colour colour;
        std::optional<IconId> icon;
    };
    // Type and name are chosen to disagree in several cases, so the result shows which rule won.
    // "instrument.wind.flute.alto" matches no row exactly and "Recorder" names none, so the type
    // is shortened to "instrument.wind.flute". The prefix need not end at a dot, which is why
    // "instrument.windy" still lands on "instrument.wind".
    const Case cases[] = {
        // the exact type goes before the name
        { "instrument.wind.flute", "Piccolo", "instrument.wind.flute", wind, IconId::flute },
        // the longer alias wins: 13 characters against 8
        { "instrument.unlisted", "Bass Clarinet in Bb", "instrument.wind.clarinet.bass", wind, IconId::bassClarinet },
        // words that only name a key or a player do not break the alias apart
        { "", "Bass in Bb Clarinet", "instrument.wind.clarinet.bass", wind, IconId::bassClarinet },
        // equal scores: the earlier row
        { "", "Cor Anglais", "instrument.wind.coranglais", wind, IconId::corAnglais },
        { "", "English Horn", "instrument.wind.coranglais", wind, IconId::corAnglais },
        { "", "Horn in F", "instrument.brass.horn", brass, IconId::frenchHorn },
        { "", "sus. cymbal", std::nullopt, unpitched, IconId::suspendedCymbal },
        { "", "  Violin  ", "instrument.strings.violin", strings, IconId::violin },
        // no row names the type: the longest style id it begins with
        { "instrument.wind.flute.alto", "Recorder", "instrument.wind.flute", wind, IconId::flute },
        { "instrument.windy", "", "instrument.wind", wind, std::nullopt },
        // style ids are case-sensitive
        { "Instrument.Wind.Flute", "", std::nullopt, KeyEditorConstants::defaultTrackColor, std::nullopt },
        { "", "", std::nullopt, KeyEditorConstants::defaultTrackColor, std::nullopt },
        { "", "Theremin", std::nullopt, KeyEditorConstants::defaultTrackColor, std::nullopt },
    };

    TrackStyleFactoryPresetSvc svc;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.instrumentType) + " / " + c.name);
        const auto preset = svc.resolve (makeStaff (c.instrumentType, c.name));
        // Style id and icon are compared as optionals, so a row without one has to return an empty
        // optional; an empty string would fail.
        EXPECT_EQ (preset.styleIds, c.styleId);
        EXPECT_EQ (preset.color, c.colour);
        EXPECT_EQ (preset.iconId, c.icon);
    }
}

TEST (TrackStyleFactoryPresetSvcTest, TheTableHasOneDefaultRowFirstAndFiftyTwoRows)
{
    TrackStyleFactoryPresetSvc svc;
    const auto& presets = svc.getPresets();
    // Asserted, not just expected, because front() on an empty table would be undefined.
    ASSERT_EQ (presets.size(), 52u);
    EXPECT_TRUE (presets.front().isDefault);
    EXPECT_FALSE (presets.front().styleIds.has_value());
    for (size_t i = 1; i < presets.size(); ++i)
    {
        EXPECT_FALSE (presets[i].isDefault) << i;
        // The rows carry no initials of their own; those are derived from the staff's names.
        EXPECT_TRUE (presets[i].initials.isEmpty()) << i;
    }
    // The temporary service is gone after this statement, so equal addresses show that the table
    // belongs to no single instance.
    EXPECT_EQ (&TrackStyleFactoryPresetSvc().getPresets(), &presets) << "built once for every service";
}

TEST (TrackStyleSvcTest, InitialsComeFromTheShortNameElseTheName)
{
    TrackStyleSvc svc;
    struct Case
    {
        const char* name;
        const char* shortName;
        const char* initials;
    };
    for (const auto& c : { Case { "Violin I", "Vln. I", "Vln. I" }, Case { "Violin I", "", "Violin I" },
                           Case { "", "", "" } })
    {
        const auto style = svc.resolve (makeStaff ("", c.name, c.shortName));
        EXPECT_EQ (style.initials, c.initials) << c.name << " / " << c.shortName;
    }

    // With neither type nor name there is nothing to match, so the staff gets the fallback colour
    // and no icon.
    const auto unknown = svc.resolve (makeStaff ("", "", "Xy"));
    EXPECT_EQ (unknown.backgroundColor, juce::Colour (0xffdd240b));
    EXPECT_FALSE (unknown.iconId.has_value());
}

TEST (TrackStyleSvcTest, OverridesReplaceColourAndInitialsButNotTheIcon)
{
    TrackStyleSvc svc;
    auto staff = makeStaff ("instrument.strings.violoncello", "Violoncello", "Vc.");
    // ValueTree handles share their data, so properties set on overrides below are seen through
    // staff without being written back.
    auto overrides = StaffMetaData (staff.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides();

    EXPECT_EQ (svc.resolve (staff).initials, "Vc.") << "an empty overrides tree changes nothing";

    // The colour is stored as hexadecimal text with alpha first, so "ff123456" reads as opaque
    // 0xff123456.
    overrides.tree.setProperty (TrackStyleOverrides::backgroundColor, "ff123456", nullptr);
    overrides.tree.setProperty (TrackStyleOverrides::initials, "CELLO", nullptr);
    // A stored icon id is deliberately different from the cello of the matched row, so the check
    // below shows that it is not used.
    overrides.tree.setProperty (TrackStyleOverrides::iconId, static_cast<int> (IconId::tuba), nullptr);
    auto style = svc.resolve (staff);
    EXPECT_EQ (style.backgroundColor, juce::Colour (0xff123456));
    EXPECT_EQ (style.initials, "CELLO");
    EXPECT_EQ (style.iconId, IconId::cello);

    // The property still exists but is empty, which counts as no override: "CELLO" gives way to
    // the short name.
    overrides.tree.setProperty (TrackStyleOverrides::initials, "", nullptr);
    style = svc.resolve (staff);
    EXPECT_EQ (style.initials, "Vc.") << "empty initials fall back to the automatic ones";
}
} // namespace
} // namespace track_style_svc_test
} // namespace
} // namespace nox
