#pragma once

#include "products/wdk/ApplyTarget.h"
#include "products/wdk/Signature.h"

namespace wdk
{
// The key signature tool's kept tree ("WDK_STATE", file "Wendrake.xml"): the staves to apply
// to, whether playback follows the signature, and the signature being built. The window's
// place lives in it too.
class State
{
public:
    static inline const juce::Identifier type { "WDK_STATE" };
    static inline const juce::Identifier applyTarget { "applyTarget" };
    static inline const juce::Identifier applyPitchShift { "applyPitchShift" };

    explicit State (juce::ValueTree tree) : tree (std::move (tree)) {}

    ApplyTarget::Value getApplyTarget() const { return ApplyTarget::fromString (tree[applyTarget].toString()); }
    // Absent: true.
    bool getApplyPitchShift() const { return (bool) tree.getProperty (applyPitchShift, true); }

    // The SIGNATURE child, made when missing.
    Signature getOrCreateSignature() { return Signature (tree.getOrCreateChildWithName (Signature::type, nullptr)); }

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace wdk
