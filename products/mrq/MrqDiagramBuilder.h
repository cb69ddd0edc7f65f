#pragma once

#include "products/mrq/MrqChordNameEditor.h"
#include "products/mrq/MrqSpotWidget.h"
#include "products/mrq/MrqState.h"
#include "products/mrq/MrqStringModeComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace mrq
{
// The fingerboard editor: a white card with the cello's four strings, the nut and ten fret
// lines, a cell at every crossing, a marker above every string, the chord name above and
// the bass note beside the grid. Every gesture rewrites the state's fingering at once, and
// the editor shows whatever the state holds.
class MrqDiagramBuilder : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit MrqDiagramBuilder (MrqState state);
    ~MrqDiagramBuilder() override;

    int calcWidth() const;
    int calcHeight() const;

    void syncFromState();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

    MrqChordNameEditor& getChordNameEditor() { return chordNameEditor; }
    MrqChordNameEditor& getBassNoteEditor() { return bassNoteEditor; }
    const std::vector<std::unique_ptr<MrqSpotWidget>>& getSpots() const { return spots; }
    const std::vector<std::unique_ptr<MrqStringModeComp>>& getStringModeComps() const { return stringModeComps; }

    static constexpr int gridTop = 80;
    static constexpr int gridBottomMargin = 30;
    static constexpr int gridLeft = 60;
    static constexpr int gridRightMargin = 30;
    static constexpr int numStrings = 4;
    static constexpr int numFrets = 10;
    static constexpr int stringModeCompSize = 25;
    static constexpr int spotSize = 30;
    static constexpr double stringSep = 40.0;
    static constexpr double fretSep = 40.0;
    static constexpr double fretThickness = 2.0;
    static constexpr double stringThickness = 2.0;

private:
    void buildStringModeComps();
    void buildSpots();
    void paintGrid (juce::Graphics& g) const;
    // Parses the state's fingering, lets the change act on it and writes it back whole.
    void editFingering (const std::function<void (MrqFingering&)>& change);
    double gridWidth() const { return (numStrings - 1) * stringSep; }
    double stringX (int stringNumber) const;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    MrqState state;
    MrqChordNameEditor chordNameEditor;
    MrqChordNameEditor bassNoteEditor;
    std::vector<std::unique_ptr<MrqStringModeComp>> stringModeComps;
    std::vector<std::unique_ptr<MrqSpotWidget>> spots;
    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;
};
} // namespace mrq
