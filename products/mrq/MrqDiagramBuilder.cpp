/*
 * Lets the user edit a fingering on a drawn fingerboard. A gesture on a marker, a cell or a text
 * field changes a fresh copy of the state's fingering and writes it back. The tree listener then
 * calls syncFromState, which passes the stored values to all child widgets. The widgets and the
 * painted grid are placed from the same constants, so a change of spacing moves both.
 */
#include "products/mrq/MrqDiagramBuilder.h"

#include <array>
#include <cmath>

namespace mrq
{
namespace
{
// Fret numbers counted from 1; paintGrid draws these lines thicker.
constexpr std::array<int, 2> highlightedFrets { 2, 7 };
} // namespace

// The markers and cells must exist before syncFromState walks through them. Listening starts last,
// when the editor already shows the stored fingering.
MrqDiagramBuilder::MrqDiagramBuilder (MrqState stateToShare) : state (std::move (stateToShare))
{
    buildStringModeComps();
    buildSpots();

    addAndMakeVisible (chordNameEditor);
    chordNameEditor.onTextChange = [this] {
        editFingering ([this] (MrqFingering& f) { f.setChordName (chordNameEditor.getText()); });
    };
    chordNameEditor.setFontHeight (40.0f);

    // Added hidden; syncFromState shows it only while the fingering has a bass note.
    addChildComponent (bassNoteEditor);
    bassNoteEditor.setJustification (juce::Justification::centredRight);
    bassNoteEditor.onTextChange = [this] {
        // A bass note keeps its fret; without one there is nothing the text could name.
        auto fingering = state.getFingering();
        auto bass = fingering.getBassNote();
        if (! bass.has_value())
            return;
        bass->text = bassNoteEditor.getText();
        fingering.setBassNote (*bass);
        state.setFingering (fingering);
    };

    // Setting the size triggers resized(), which places the chord name field. The bass field gets
    // its bounds in syncFromState instead, because they depend on its fret.
    setSize (calcWidth(), calcHeight());
    syncFromState();
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

MrqDiagramBuilder::~MrqDiagramBuilder()
{
    listenedTree.removeListener (this);
}

// 60 + 3 * 40 + 30 = 210 pixels, as four strings have three gaps between them.
int MrqDiagramBuilder::calcWidth() const
{
    return juce::roundToInt (gridLeft + gridWidth() + gridRightMargin);
}

// 80 + 10 * 40 + 30 = 510 pixels.
int MrqDiagramBuilder::calcHeight() const
{
    return juce::roundToInt (gridTop + numFrets * fretSep + gridBottomMargin);
}

// MrqFingering decides which string has which index; index 0 lies at x = 60 and index 3 at 180.
double MrqDiagramBuilder::stringX (int stringNumber) const
{
    return gridLeft + MrqFingering::stringNumberToIndex (stringNumber) * stringSep;
}

// Reading the state anew for each edit keeps changes made elsewhere since the last one. The
// callback need not touch the widgets, as the listener refreshes them when the stored fingering
// changes.
void MrqDiagramBuilder::editFingering (const std::function<void (MrqFingering&)>& change)
{
    auto fingering = state.getFingering();
    change (fingering);
    state.setFingering (fingering);
}

void MrqDiagramBuilder::buildStringModeComps()
{
    // Old markers go first, so a second call would replace them and not double them.
    for (auto& comp : stringModeComps)
        removeChildComponent (comp.get());
    stringModeComps.clear();

    for (int n = 1; n <= numStrings; ++n)
    {
        auto comp = std::make_unique<MrqStringModeComp>();
        comp->setStringNumber (n);
        // Centred half a fret above the grid's top: y = 80 - 12 - 20 = 48. With its 25 pixels the
        // marker ends at 73, just where the nut's bar begins.
        comp->setBounds (juce::roundToInt (stringX (n)) - stringModeCompSize / 2,
                         juce::roundToInt (gridTop - stringModeCompSize / 2 - 0.5 * fretSep), stringModeCompSize,
                         stringModeCompSize);
        comp->onStringModeChanged = [this] (int stringNumber, MrqFingering::StringMode mode) {
            editFingering ([&] (MrqFingering& f) { f.setStringMode (stringNumber, mode); });
        };
        addAndMakeVisible (*comp);
        // Only the pointer moves into the vector; the component keeps its address, so the parent's
        // link to it stays valid.
        stringModeComps.push_back (std::move (comp));
    }
}

void MrqDiagramBuilder::buildSpots()
{
    for (auto& spot : spots)
        removeChildComponent (spot.get());
    spots.clear();

    // The cells are stored string by string, with frets 1 to 10 in each: string 2, fret 3 has
    // index 12.
    for (int n = 1; n <= numStrings; ++n)
        for (int f = 1; f <= numFrets; ++f)
        {
            auto spot = std::make_unique<MrqSpotWidget>();
            spot->setStringNumber (n);
            spot->setFretNumber (f);
            // Centred on the crossing of string and fret line. Fret 1 at string index 0 gives the
            // corner (45, 105), and cells of 30 at a distance of 40 leave 10 pixels between
            // neighbours.
            spot->setBounds (juce::roundToInt (stringX (n) - spotSize / 2.0), juce::roundToInt (gridTop + f * fretSep - spotSize / 2.0),
                             spotSize, spotSize);
            spot->onSpotChanged = [this] (bool has, int stringNumber, int fretNumber, std::optional<int> finger) {
                // Capturing by reference is fine here because editFingering runs the change before
                // it returns.
                editFingering ([&] (MrqFingering& fingering) {
                    if (has)
                        fingering.addOrUpdateSpot (stringNumber, fretNumber, finger);
                    else
                        fingering.removeSpot (stringNumber, fretNumber);
                });
            };
            addAndMakeVisible (*spot);
            spots.push_back (std::move (spot));
        }
}

void MrqDiagramBuilder::syncFromState()
{
    const auto fingering = state.getFingering();

    for (auto& comp : stringModeComps)
        comp->setStringMode (fingering.getStringMode (comp->getStringNumber()));

    for (auto& spot : spots)
    {
        const auto found = fingering.findSpot (spot->getStringNumber(), spot->getFretNumber());
        // A cell that loses its spot keeps its last number, which it no longer draws.
        if (found.has_value())
            spot->setFingerNumber (found->fingerNumber);
        spot->setHasSpot (found.has_value());
    }

    // Without notification, and only when it differs, so the caret of the field being typed
    // in stays where it is.
    if (chordNameEditor.getText() != fingering.getChordName())
        chordNameEditor.setText (fingering.getChordName(), false);

    if (const auto bass = fingering.getBassNote())
    {
        if (bassNoteEditor.getText() != bass->text)
            bassNoteEditor.setText (bass->text, false);
        // The field spans x = 5 to 45 and so stops where the first column of cells begins. For
        // fret 3 its top is 80 + 120 - 25 = 175, which puts its middle 5 pixels above the fret
        // line at 200.
        bassNoteEditor.setBounds (gridLeft - 55, juce::roundToInt (gridTop + bass->fretNumber * fretSep - 25), 40, 40);
        bassNoteEditor.setVisible (true);
    }
    else
    {
        // The hidden field keeps its old text; the next bass note replaces it if it differs.
        bassNoteEditor.setVisible (false);
    }

    repaint();
}

void MrqDiagramBuilder::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (bounds, 5.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (bounds, 5.0f, 1.0f);
    paintGrid (g);
}

// The order sets what lies on top: strings first, then the nut, then the black fret lines across
// the strings.
void MrqDiagramBuilder::paintGrid (juce::Graphics& g) const
{
    g.setColour (juce::Colour (0xff666666));
    for (int i = 0; i < numStrings; ++i)
        g.fillRect (juce::Rectangle<double> (gridLeft + i * stringSep - stringThickness / 2, gridTop, stringThickness,
                                             numFrets * fretSep)
                        .toFloat());

    // The nut reaches 5 pixels past the outer strings, from x = 55 to 185, and covers y = 73 to
    // 81.
    g.fillRect (juce::Rectangle<double> (gridLeft - 5, gridTop - fretThickness / 2 - 6, gridWidth() + 10, fretThickness + 6)
                    .toFloat());

    g.setColour (juce::Colours::black);
    // Starts at 1 because the nut already marks the grid's top edge.
    for (int f = 1; f <= numFrets; ++f)
    {
        const bool highlighted = std::find (highlightedFrets.begin(), highlightedFrets.end(), f) != highlightedFrets.end();
        // Half the thickness is taken off the top, so a thicker line stays centred on its fret:
        // fret 2 covers y = 158 to 162, fret 1 only 119 to 121.
        const auto t = fretThickness + (highlighted ? 2.0 : 0.0);
        g.fillRect (juce::Rectangle<double> (gridLeft, gridTop + f * fretSep - t / 2, gridWidth(), t).toFloat());
    }
}

void MrqDiagramBuilder::resized()
{
    const auto width = getWidth() - 40;
    // Centred on the grid, not on the card, whose margins differ. At a card width of 210 the field
    // is 170 wide and starts at 60 + (120 - 170) / 2 = 35.
    chordNameEditor.setBounds (juce::roundToInt (gridLeft + (gridWidth() - width) * 0.5), 10, width, 40);
}

void MrqDiagramBuilder::mouseDown (const juce::MouseEvent& e)
{
    // A click on the bare card ends typing in the chord name field.
    if (! chordNameEditor.getBounds().contains (e.getPosition()))
        chordNameEditor.giveAwayKeyboardFocus();
}

void MrqDiagramBuilder::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Listeners also hear of changes in subtrees, and the diagram size is kept in this tree too;
    // neither needs a refresh here.
    if (tree == state.getTree() && property == MrqState::fingering)
        syncFromState();
}
} // namespace mrq
