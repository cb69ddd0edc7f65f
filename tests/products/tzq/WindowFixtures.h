#pragma once

#include "products/tzq/IChordRemoteLoader.h"
#include "products/tzq/State.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace tzq::test
{
// Records the names the window asks the host for; the host's answer comes when a test gives it.
struct RecordingChordLoader : IChordRemoteLoader
{
    void remoteLoadChord (juce::String chordName, std::function<void()> onLoaded) override
    {
        names.push_back (chordName);
        pending = std::move (onLoaded);
    }

    // The host's answer: the chord goes into the state, then the caller hears of it.
    void answer (State& state, const juce::String& name, const juce::String& pitchList)
    {
        Chord chord;
        chord.getTree().setProperty (Chord::name, name, nullptr);
        chord.getTree().setProperty (Chord::pitchList, pitchList, nullptr);
        state.setChord (chord);
        if (auto done = std::exchange (pending, nullptr))
            done();
    }

    std::vector<juce::String> names;
    std::function<void()> pending;
};

// Counts the writes of each property of one tree.
struct PropertyWrites : juce::ValueTree::Listener
{
    explicit PropertyWrites (juce::ValueTree treeToWatch) : tree (std::move (treeToWatch)) { tree.addListener (this); }
    ~PropertyWrites() override { tree.removeListener (this); }
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        if (changed == tree)
            ++counts[property.toString()];
    }
    int operator[] (const juce::Identifier& property) const
    {
        const auto found = counts.find (property.toString());
        return found == counts.end() ? 0 : found->second;
    }

    juce::ValueTree tree;
    std::map<juce::String, int> counts;
};
} // namespace tzq::test
