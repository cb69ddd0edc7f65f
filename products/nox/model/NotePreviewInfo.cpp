#include "products/nox/model/NotePreviewInfo.h"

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

    if (juce::JSON::parse (juce::String (text.text), parsed).failed())
        return {};

    auto* object = parsed.getDynamicObject();

    if (object == nullptr)
        return {};

    return { static_cast<int> (object->getProperty (previewBarId)),
             static_cast<int> (object->getProperty (previewPos)),
             static_cast<int> (object->getProperty (previewDur)) };
}

juce::String NotePreviewInfo::toString() const
{
    auto object = std::make_unique<juce::DynamicObject>();
    object->setProperty (previewBarId, barId);
    object->setProperty (previewPos, pos);
    object->setProperty (previewDur, dur);
    return juce::JSON::toString (juce::var (object.release()), false, 15);
}
} // namespace nox
