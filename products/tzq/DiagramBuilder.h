#pragma once

#include "products/tzq/ChordNameEditor.h"
#include "products/tzq/IChordRemoteLoader.h"
#include "products/tzq/State.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

namespace tzq
{
// The chord box of the voicing window: the chord's name over a six-string diagram of the
// state's fingering, written as SVG text and drawn through the SVG reader. Clicks toggle dots
// and step the open and muted marks, straight into the state's fingering; a click on the name
// opens a field whose text is looked up by the host as a new chord.
class DiagramBuilder : public juce::Component, private juce::ValueTree::Listener
{
public:
    DiagramBuilder (State state, IChordRemoteLoader& chordLoader);
    ~DiagramBuilder() override;

    // The name into the field (quietly), the SVG rebuilt and parsed again, repaint.
    void syncFromState();

    // Writes the first shown fret row for the fingering: 0 up to the second fret, else the row
    // below the lowest spot (or a lower barre). A barre alone leaves 0.
    void scrollToFitFingering();

    juce::String buildSvg() const;
    void parseSvgIntoDrawable (const juce::String& svgText);

    juce::Rectangle<float> getSpotHitBounds (int stringNumber, int fret) const;
    juce::Rectangle<float> getStringModeDrawBounds (int stringNumber) const;
    juce::Rectangle<float> getNameBounds() const;

    // Disables the field and asks the host for its text as a chord; the answer hides the field
    // and calls onDone. A commit while the field is disabled (one is on its way) does nothing,
    // and the chord's own name is not asked for again: the field just closes.
    void commitNameEditor (std::function<void()> onDone);

    ChordNameEditor& getNameEditor() { return nameEditor; }
    const juce::Drawable* getDrawable() const { return drawable.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;

    const float spotDiameterRatio = 0.65f;
    const int numStrings = 6;
    const int numVisibleFrets = 5;
    const int topMargin = 20;
    const int nameBandHeight = 40;
    const int markBandHeight = 40;
    const int fretSpacing = 40;
    const int stringSpacing = 40;

private:
    struct HoveredSpot
    {
        int stringNumber = 0;
        int fret = 0;
    };

    int getFirstVisibleFret() const;
    int gridWidth() const { return (numStrings - 1) * stringSpacing; }
    int gridLeft() const { return (getWidth() - gridWidth()) / 2; }
    int gridTop() const { return nameBandHeight + topMargin + markBandHeight; }
    int stringX (int stringNumber) const;
    juce::Rectangle<float> getMarkHitBounds (int stringNumber) const;
    std::optional<HoveredSpot> findSpotAt (juce::Point<float> position) const;
    std::optional<int> findMarkAt (juce::Point<float> position) const;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    State state;
    IChordRemoteLoader& chordLoader;
    std::unique_ptr<juce::Drawable> drawable;
    ChordNameEditor nameEditor;
    std::optional<HoveredSpot> hoveredSpot;
    std::optional<int> hoveredMark;
    bool nameHovered = false;
    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DiagramBuilder)
};
} // namespace tzq
