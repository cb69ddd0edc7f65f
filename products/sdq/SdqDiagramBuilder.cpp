/*
 * Draws the flute and keeps one hole component per finger hole in step with the shared state. A
 * click travels from the hole to the state, and the tree's change notice then brings the new
 * fingering back to every hole. A change of flute type throws the holes away, builds the right
 * number and fills them again from the state.
 */
#include "products/sdq/SdqDiagramBuilder.h"

#include "SandivarBinaryData.h"

namespace sdq
{
SdqDiagramBuilder::SdqDiagramBuilder (SdqState stateToShare) : state (std::move (stateToShare))
{
    // The drawing can fail to load and leave a null pointer, so both this block and resized() test
    // it.
    outline = juce::Drawable::createFromImageData (Sandivar_BinaryData::sdq_flute_svg,
                                                   Sandivar_BinaryData::sdq_flute_svgSize);
    if (outline != nullptr)
    {
        // The outline is added before the holes, so they lie above it, and it takes no clicks
        // itself.
        outline->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*outline);
    }
    buildHoles();
    syncFromState();
    listenedTree = state.getTree();
    listenedTree.addListener (this);
}

SdqDiagramBuilder::~SdqDiagramBuilder()
{
    listenedTree.removeListener (this);
}

void SdqDiagramBuilder::buildHoles()
{
    // Clearing the vector deletes the old holes, and a deleted component leaves its parent by
    // itself. The new ones start open, so a caller follows this with syncFromState().
    const auto count = state.getFluteType().getHoleCount();
    holes.clear();
    for (int i = 0; i < count; ++i)
    {
        auto hole = std::make_unique<SdqDiagramHole>();
        // The hole is not changed here: the written fingering comes back through the
        // listener, so what is shown is always what the state holds.
        hole->onChange = [this, i] (SdqHolePosition position) {
            // Reads the whole fingering, changes one hole and writes it back, so the other holes
            // keep their positions.
            auto fingering = state.getFingering();
            fingering.setHolePosition (i, position);
            state.setFingering (fingering);
        };
        addAndMakeVisible (*hole);
        holes.push_back (std::move (hole));
    }
    layoutHoles();
}

void SdqDiagramBuilder::syncFromState()
{
    const auto fingering = state.getFingering();
    // The fingering covers six holes even on a five-hole flute, so the sixth position is passed
    // over when no component exists for it.
    for (int i = 0; i < syncedHoleCount; ++i)
        if (i < (int) holes.size())
            holes[(size_t) i]->setPosition (fingering.getHolePosition (i));
}

void SdqDiagramBuilder::layoutHoles()
{
    const auto x = (int) ((float) (getWidth() - holeSize) * 0.5f);
    // With six holes the tops are 30, 53, 76, then 109, 132 and 155: each step is 23, with 10 more
    // after the third hole. With five they are 40, 63, then 99, 122 and 145.
    const bool six = holes.size() >= 6;
    // The five-hole flute starts lower and leaves its gap after the second hole.
    auto y = six ? topMargin : topMargin + 10.0f;
    const auto gapAfter = six ? 2 : 1;
    const auto extraGap = six ? 10.0f : 13.0f;
    for (size_t i = 0; i < holes.size(); ++i)
    {
        holes[i]->setBounds (x, (int) y, holeSize, holeSize);
        y = (float) (int) (y + holeGap + (float) holeSize);
        if ((int) i == gapAfter)
            y += extraGap;
    }
}

void SdqDiagramBuilder::resized()
{
    if (outline != nullptr)
        outline->setBounds (outline->getDrawableBounds().getSmallestIntegerContainer());
    layoutHoles();
}

void SdqDiagramBuilder::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // A fingering change can arrive while a hole's own click handler is still running, so it
    // updates the holes in place and does not rebuild them.
    if (property == SdqState::fingering)
        syncFromState();
    else if (property == SdqState::fluteType)
    {
        buildHoles();
        syncFromState();
    }
}
} // namespace sdq
