#pragma once

#include "products/nox/model/Curve2.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
class Score;
class Transport;

// The transport bar's tempo display: the tempo in force at the play line, with one decimal,
// beside a quarter note. It follows the play line's time and every change of the score's
// tempo curve (points, their values, shapes and muting, the start level).
class TempoDisplay : public juce::Component, private juce::ValueTree::Listener
{
public:
    TempoDisplay (Transport& transport, Score& score);
    ~TempoDisplay() override;

    int getDeclaredWidth() const { return declaredWidth; }
    float getShownTempo() const { return tempo; }
    // The shown tempo as it is drawn, e.g. "92.3".
    juce::String getShownText() const;

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 backgroundColour = 0xff141f3d;
    static constexpr juce::uint32 upperHalfColour = 0xff1b304c;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void readTempo();
    bool isTransportTree (const juce::ValueTree& tree) const;

    int declaredWidth = 60;
    juce::Colour textColour { 0xfff9b233 };
    Transport& transport;
    float tempo = 0.0f;
    Curve2 tempoCurve;
    Score& score;
    std::unique_ptr<juce::Drawable> noteIcon;
};
} // namespace nox
