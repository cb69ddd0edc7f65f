#pragma once

#include "products/nox/editor/lanekit/LaneElem.h"
#include "products/nox/lanes/IRollNote.h"
#include "products/nox/model/Note.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <utility>

namespace nox::roll
{
class RollGrid;

// The drawn form of one NOTE in its staff's roll grid. It keeps no note data of its own: the
// rectangle, colours and marks are read from the NOTE tree whenever they are needed. A written
// note shows where it sounds, a phantom note where it is, a dragged note its preview.
class RollNote final : public IRollNote, public LaneElem, public juce::ValueTree::Listener
{
public:
    static constexpr juce::uint32 selectionColour = 0xff3fa9f5;
    static constexpr juce::uint32 selectionOverlayColour = 0x990065a3;
    static constexpr juce::uint32 phantomColour = 0xff003300;

    RollNote (RollGrid& grid, Note note);
    ~RollNote() override;

    float getViewX() const;
    // The first and last tick anything of the note is drawn over: where it sounds, its written
    // head and, while it is dragged, its preview; pixels it takes beyond (its least width) are
    // not counted.
    std::pair<juce::int64, juce::int64> getPaintedTicks() const;
    // Never below 3 pixels.
    float getViewWidth() const;
    // The note's own row and time span, each value rounded to a whole pixel (half to even).
    juce::Rectangle<float> getOriginalViewBounds() const;
    // As drawn and hit: a note above or below the rows shown becomes a 4-pixel marker in the
    // grid's top or bottom band, at its own time.
    juce::Rectangle<float> viewBounds() const override;
    juce::Rectangle<float> getViewBounds() const { return viewBounds(); }

    // Keeps the element's tick position and length equal to the written place and length.
    void syncStateLocally();

    // The grid's pixels anything of the note draws over as it stands: its rectangle with the
    // selection frame and outline, and its written head's marker.
    juce::Rectangle<int> getPaintedArea() const;
    // Where the note was last drawn or asked to be drawn.
    juce::Rectangle<int> getShownArea() const { return shownArea; }

    void paint (juce::Graphics& g) override;
    juce::String getDebugInfo() const override;

    // The fill colour before a phantom note's half alpha: the base colour at the lightness of
    // the velocity, 0.35 for 127 up to 0.90 for 0.
    static juce::Colour shadeForVelocity (juce::Colour base, int velocity);
    // The velocity a note is shaded with: its playback velocity only when that is in use.
    static int shadingVelocity (const juce::ValueTree& note);

    const Note& getNote() const { return note; }
    RollGrid& getGrid() const { return grid; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    // The bounds moved into the top or bottom band for land types 0 and 2.
    juce::Rectangle<float> placedInBand (juce::Rectangle<float> bounds, int landType) const;
    // The written place's marker of a note in the rows shown whose sound is shifted or resized,
    // or that is being dragged.
    std::optional<juce::Rectangle<float>> headMarkerFor (juce::Rectangle<float> bounds, int landType) const;
    juce::Rectangle<int> paintedAreaFor (juce::Rectangle<float> bounds,
                                         const std::optional<juce::Rectangle<float>>& headMarker) const;
    // A change repaints where the note was and where it is now, not the whole grid.
    void repaintWhereItWasAndIs();

    Note note;
    RollGrid& grid;
    // Where the note was last drawn or asked to be drawn; empty while it draws nothing.
    juce::Rectangle<int> shownArea;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RollNote)
};
} // namespace nox::roll
