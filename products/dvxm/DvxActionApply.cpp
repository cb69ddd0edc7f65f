/*
 * Turns the current state tree into the argument of one request. buildArg first gives each member
 * a flag or a default, then overwrites those that the transposing mode uses, so the receiver finds
 * the same set of members whatever the mode.
 */
#include "products/dvxm/DvxActionApply.h"

#include "engine/music/Interval.h"
#include "engine/music/Pitch.h"
#include "engine/music/Utils.h"

namespace dvxm
{
juce::String DvxActionApply::subActionToString (SubAction subAction)
{
    switch (subAction)
    {
        case SubAction::InsertSignature: return "InsertSignature";
        case SubAction::Play: return "Play";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        case SubAction::TransposeMusic: break;
    }
    return "TransposeMusic";
}

juce::var DvxActionApply::buildArg (const DvxState& state, SubAction subAction)
{
    const auto tree = state.getTree();
    auto* object = new juce::DynamicObject();
    // The var holds a reference to the new object from here on and frees it; the raw pointer only
    // serves to fill it in.
    juce::var arg (object);
    auto flag = [&state] (const juce::Identifier& key) { return juce::String (state.getFlag (key) ? "1" : "0"); };

    // The members come in a fixed order; one set again keeps its place and takes the new value.
    object->setProperty ("subAction", subActionToString (subAction));
    object->setProperty ("trWrittenSig", flag (DvxState::transposeWrittenSignatures));
    object->setProperty ("autoPlay", flag (DvxState::autoPlay));
    object->setProperty ("mode", "K");
    object->setProperty ("destKeyName", "");
    object->setProperty ("destKeyType", "");
    object->setProperty ("itvType", "");
    object->setProperty ("itvDegree", "");

    if (state.getTransposingMode() == DvxState::TransposingMode::Interval)
    {
        object->setProperty ("mode", "I");
        // With no interval selected, mode "I" still goes out, with itvType and itvDegree left
        // empty.
        if (tree.hasProperty (DvxState::selectedInterval))
        {
            const auto interval = music::Interval::fromString (tree[DvxState::selectedInterval].toString());
            object->setProperty ("itvType", interval.getTypeInHostFormat());
            object->setProperty ("itvDegree", juce::String (interval.getDegree().getZeroBased()));
            if (subAction == SubAction::InsertSignature)
            {
                // A key name has no octave, so "0" is appended to make a pitch, "D" becoming "D0";
                // the octave is dropped again after transposing. destKeyType stays empty on this
                // path.
                const auto tonic = music::Pitch::fromString (juce::String (state.getSourceKey().getName()) + "0");
                object->setProperty ("destKeyName",
                                     music::Utils::transposePitchByInterval (tonic, interval).toStringNoOctave());
            }
        }
    }
    else
    {
        object->setProperty ("mode", "K");
        object->setProperty ("destKeyName", juce::String (state.getSelectedKey().getName()));
        // The name comes from the selected key but the type from knobKeyType, the property the "m"
        // button writes.
        object->setProperty ("destKeyType", state.getKnobKeyType() == dvx::Key::Type::Minor ? "Minor" : "Major");
    }
    return arg;
}
} // namespace dvxm
