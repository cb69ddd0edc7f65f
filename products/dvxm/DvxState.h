#pragma once

#include "products/dvxm/Key.h"

#include <juce_data_structures/juce_data_structures.h>

namespace dvx::IDs
{
inline const juce::Identifier sourceKey { "sourceKey" };
inline const juce::Identifier selectedKey { "selectedKey" };
inline const juce::Identifier knobKeyType { "knobKeyType" };
} // namespace dvx::IDs

namespace dvxm
{
// The key modulation tool's state tree ("STATE"). Nothing is written when it is made: every
// reader applies its default when a key is absent.
class DvxState
{
public:
    enum class TransposingMode
    {
        Key = 0,
        Interval = 1
    };

    static inline const juce::Identifier type { "STATE" };
    static inline const juce::Identifier transposingMode { "transposingMode" };
    static inline const juce::Identifier selectedInterval { "selectedInterval" };
    static inline const juce::Identifier lastPressedInterval { "lastPressedInterval" };
    static inline const juce::Identifier autoPlay { "autoPlay" };
    static inline const juce::Identifier transposeWrittenSignatures { "transposeWrittenSignatures" };
    static inline const juce::Identifier x { "x" };
    static inline const juce::Identifier y { "y" };

    explicit DvxState (juce::ValueTree tree) : tree (std::move (tree)) {}

    // "Interval" is Interval; anything else, absence included, Key.
    TransposingMode getTransposingMode() const;
    void setTransposingMode (TransposingMode mode);

    // "Minor" is Minor; anything else, absence included, Major.
    dvx::Key::Type getKnobKeyType() const;
    void setKnobKeyType (dvx::Key::Type keyType);

    // C major when absent.
    dvx::Key getSourceKey() const { return dvx::Key::fromString (tree[dvx::IDs::sourceKey].toString()); }
    dvx::Key getSelectedKey() const { return dvx::Key::fromString (tree[dvx::IDs::selectedKey].toString()); }

    // True only when the flag is present and true.
    bool getFlag (const juce::Identifier& key) const { return tree.hasProperty (key) && (bool) tree[key]; }

    static juce::String modeToString (TransposingMode mode) { return mode == TransposingMode::Interval ? "Interval" : "Key"; }

    juce::ValueTree getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace dvxm
