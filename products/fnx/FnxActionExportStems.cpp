/*
 * Packs one stem and the export options into the argument object that an export request carries.
 */
#include "products/fnx/FnxActionExportStems.h"

namespace fnx
{
juce::var FnxActionExportStems::buildArgForStem (const FnxState& options, const FnxScoreState& scoreState, int stemId)
{
    auto* object = new juce::DynamicObject();
    // The var takes ownership of the object here; the raw pointer stays usable for the writes
    // below because both refer to the same object.
    juce::var arg (object);
    object->setProperty ("exportFolder", scoreState.getExportFolder());
    juce::Array<juce::var> stems;
    if (const auto stem = scoreState.findStemById (stemId))
    {
        auto* entry = new juce::DynamicObject();
        // The id goes along with the name, since two stems may share a name.
        entry->setProperty ("id", stem->getId());
        entry->setProperty ("name", stem->getName());
        stems.add (juce::var (entry));
    }
    object->setProperty ("stemList", stems);
    object->setProperty ("sampleRate", options.get (FnxState::sampleRate));
    object->setProperty ("bitDepth", options.get (FnxState::bitDepth));
    object->setProperty ("bitRate", options.get (FnxState::bitRate));
    object->setProperty ("audioFormat", options.get (FnxState::audioFormat));
    return arg;
}
} // namespace fnx
