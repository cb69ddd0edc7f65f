/*
 * Holds a finished sprite and packs it into a var object for handing on.
 */
#include "products/izt/SvgSprite.h"

namespace izt
{
// Height comes before width, and both are floats, so swapped arguments would still compile.
SvgSprite::SvgSprite (juce::String content, float centerY, float height, float width)
    : svgContent (std::move (content)), centerYSpc (centerY), heightSpc (height), widthSpc (width)
{
}

juce::var SvgSprite::toVar() const
{
    // The object is reference counted: the returned var takes hold of it, and the last var to let
    // go deletes it.
    auto* object = new juce::DynamicObject();
    object->setProperty ("svgContent", svgContent);
    object->setProperty ("centerYSpc", centerYSpc);
    object->setProperty ("heightSpc", heightSpc);
    object->setProperty ("widthSpc", widthSpc);
    return juce::var (object);
}
} // namespace izt
