/*
 * Packs an accidental group into the action's argument as two ready sprites and one summed pitch
 * offset.
 */
#include "products/izt/ApplyAccidentalGroup.h"

#include "products/izt/AccidentalGroupSvgBuilder.h"

namespace izt::actions
{
ApplyAccidentalGroup::ApplyAccidentalGroup (const AccidentalGroup& group)
{
    AccidentalGroupSvgBuilder builder;
    // One builder can serve both calls because build clears its outline and cursor first.
    const auto spaceBased = builder.build (group, AccidentalGroupSvgBuilder::CenteringMode::SpaceBased);
    const auto lineBased = builder.build (group, AccidentalGroupSvgBuilder::CenteringMode::LineBased);

    auto* object = new juce::DynamicObject();
    // The var holds a counted reference from here on, so the object needs no delete.
    juce::var arg (object);
    object->setProperty ("svgSpriteSpaceBased", spaceBased.toVar());
    object->setProperty ("svgSpriteLineBased", lineBased.toVar());
    object->setProperty ("accidentalOffsetMilli", group.calcMilliSemitonesOffset());
    setArg (arg);
}
} // namespace izt::actions
