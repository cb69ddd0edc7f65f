/*
 * Writes the preview of a dragged note as JSON text and reads it back, where failed reading
 * returns the default value with duration 0 while a real object goes through the public
 * constructor, which keeps the duration at 1 or more, so the two cases stay distinct.
 */
#include "products/nox/model/NotePreviewInfo.h"

#include "engine/utils/JsonText.h"
#include "engine/utils/VarInt.h"

namespace nox
{
namespace
{
const juce::Identifier previewBarId ("previewBarId");
const juce::Identifier previewPos ("previewPos");
const juce::Identifier previewDur ("previewDur");
} // namespace

NotePreviewInfo::NotePreviewInfo (int bar, int position, int duration)
    : barId (bar), pos (position), dur (juce::jmax (1, duration))
{
}

NotePreviewInfo NotePreviewInfo::fromString (juce::StringRef text)
{
    if (text.isEmpty())
        return {};

    juce::var parsed;

    if (JsonText::parse (juce::String (text.text), parsed).failed())
        return {};

    auto* object = parsed.getDynamicObject();

    if (object == nullptr)
        return {};

    return { VarInt::read (object->getProperty (previewBarId)),
             VarInt::read (object->getProperty (previewPos)),
             VarInt::read (object->getProperty (previewDur)) };
}

juce::String NotePreviewInfo::toString() const
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (previewBarId, barId);
    object->setProperty (previewPos, pos);
    object->setProperty (previewDur, dur);
    // The var takes over the released object by reference count, so it is freed once the text is
    // made.
    return juce::JSON::toString (juce::var (object.release()), false, 15);
}
} // namespace nox
