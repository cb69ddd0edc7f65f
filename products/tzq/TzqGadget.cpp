/*
 * Builds the voicing window and keeps its list of fingerings in step with the shared state tree. A
 * changed chord or tuning reaches the tree listener, which recalculates the list and writes its
 * first entry to the state's fingering property. The arrows move through the list, write the entry
 * they reach and call onApply. Preview and Apply pass no data: their callbacks leave the owner to
 * read the fingering from the state.
 */
#include "products/tzq/TzqGadget.h"

#include "TessalyBinaryData.h"
#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "products/tzq/Constants.h"
#include "products/tzq/FingeringCalculator.h"

namespace tzq
{
TzqGadget::TzqGadget (State stateToShare, IChordRemoteLoader& loader)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)), chordLoader (loader),
      diagram (state, loader)
{
    setBodyWidth (bodyWidth);
    setBodyHeight (bodyHeight);
    setHeadVisible (true);
    setGradient (Constants::kMainColor, Constants::kMainColorDark);
    setOverlayColor (Constants::kOverlayColor);

    previewButton.text = "Preview";
    previewButton.enabled = false;
    // The callback is looked up at click time because the owner assigns it after this constructor
    // has returned.
    previewButton.onClick = [this] {
        if (onPreview != nullptr)
            onPreview();
    };

    applyButton.text = "Apply";
    applyButton.onClick = [this] {
        if (onApply != nullptr)
            onApply();
    };

    optionsButton.text = "Options";
    optionsButton.onPaint = [this] (juce::Graphics& g) {
        const auto h = (float) optionsButton.getHeight();
        // In a button of 100 x 30 the triangle starts at x = 100 - 5 - 12.5 = 82.5 and y = 12.5,
        // which centres its 5 units vertically.
        gfx::fillTriangleRight (g, (float) optionsButton.getWidth() - 5.0f - (h - 5.0f) / 2.0f, (h - 5.0f) / 2.0f,
                                5.0f, 5.0f, juce::Colours::white);
    };
    optionsButton.onClick = [this] { toggleDrawer(); };

    const auto arrow = [] (GadgetButton& button, bool up) {
        button.text = {};
        // The lambda refers to the button it is stored in, so the reference can't outlive its
        // target. A 30 x 30 button puts the 9-unit triangle at 10.5, 10.5.
        button.onPaint = [&button, up] (juce::Graphics& g) {
            const auto x = ((float) button.getWidth() - 9.0f) / 2.0f;
            const auto y = ((float) button.getHeight() - 9.0f) / 2.0f;
            if (up)
                gfx::fillTriangleUp (g, x, y, 9.0f, 9.0f, juce::Colour (0xffcccccc));
            else
                gfx::fillTriangleDown (g, x, y, 9.0f, 9.0f, juce::Colour (0xffcccccc));
        };
    };
    arrow (previousButton, true);
    arrow (nextButton, false);
    previousButton.onClick = [this] { stepVariation (-1); };
    nextButton.onClick = [this] { stepVariation (1); };

    for (auto* button : { &previewButton, &applyButton, &optionsButton, &previousButton, &nextButton })
        addAndMakeVisible (button);

    drawer = std::make_unique<Drawer> (state);
    setDrawer (drawer.get(), GadgetDrawer::Orientation::right, 400);

    logo = juce::ImageCache::getFromMemory (Tessaly_BinaryData::logo_gadget_png,
                                            (int) Tessaly_BinaryData::logo_gadget_pngSize);

    addAndMakeVisible (diagram);
    syncFromState();
    // Kept as a member because the listener would go with the temporary handle that getTree
    // returns.
    listenedTree = state.getTree();
    listenedTree.addListener (this);
    afterResized();
}

TzqGadget::~TzqGadget()
{
    listenedTree.removeListener (this);
    // The base class holds a raw pointer to the drawer and is destroyed after this class's
    // members, so the drawer is detached while it still exists.
    setDrawer (nullptr, GadgetDrawer::Orientation::right, -1);
}

void TzqGadget::syncFromState()
{
    // Recalculating drops the user's place in the list, since an old index means nothing among new
    // voicings. If the list comes out empty, the state keeps its former fingering.
    variations = FingeringCalculator (state).calculateVariations (state.getChord());
    variationIndex = 0;
    loadVariationAndRescroll (0);
}

void TzqGadget::loadVariationAndRescroll (int index)
{
    if (index < 0 || index >= (int) variations.size())
        return;
    // This write notifies the window's own listener as well, which passes over the fingering
    // property. The scroll comes after it, so the diagram fits the new fingering and not the
    // previous one.
    state.getTree().setProperty (State::fingering, variations[(size_t) index].toString(), nullptr);
    diagram.scrollToFitFingering();
}

void TzqGadget::stepVariation (int delta)
{
    // The ends clamp and don't wrap: with three voicings, next at index 2 stays at 2 and applies
    // that voicing again.
    if (delta < 0)
        variationIndex = std::max (0, variationIndex - 1);
    else
        variationIndex = variationIndex + 1 >= (int) variations.size() ? (int) variations.size() - 1 : variationIndex + 1;
    loadVariationAndRescroll (variationIndex);
    // Each step writes the voicing into the score at once.
    if (onApply != nullptr)
        onApply();
}

void TzqGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Fingering has to stay out of this test: stepping to another voicing writes it, and a
    // recalculation would jump straight back to the first one.
    if (tree.hasType (Chord::type) || (tree == state.getTree() && property == State::guitarTuning))
        syncFromState();
}

void TzqGadget::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    // Removing the chord changes no property, so it needs its own trigger. An added chord is
    // noticed through the properties then written to it.
    if (child.hasType (Chord::type))
        syncFromState();
}

void TzqGadget::afterResized()
{
    const auto area = getBodyClientArea();
    const auto x = (int) area.getX();
    const auto y = (int) area.getY();
    const auto w = (int) area.getWidth();
    const auto h = (int) area.getHeight();

    // For an area of 400 x 490 at 0, 0 the button row is at y = 450, the diagram is 300 x 360 from
    // y = 80, and the arrows sit at x = 360, y = 227 and 262.
    const auto by = y + h - 40;
    previewButton.setBounds (x, by, 80, 30);
    applyButton.setBounds (x + 88, by, 80, 30);
    optionsButton.setBounds (x + w - 10 - 100, by, 100, 30);

    const auto top = y + 80;
    diagram.setBounds (x, top, 300, by - top - 10);

    const auto arrowX = x + w - 10 - 30;
    const auto mid = top + (by - top - 75) / 2;
    previousButton.setBounds (arrowX, mid, 30, 30);
    nextButton.setBounds (arrowX, mid + 35, 30, 30);
}

void TzqGadget::paintOverlays (juce::Graphics& g)
{
    g.setColour (getOverlayColor());
    paintOverlayTitle (g, "Tessaly");

    const auto area = getBodyClientArea();
    // Images are drawn with the context's current opacity, so a translucent overlay colour would
    // fade the logo. The colour is set again afterwards for the text.
    g.setOpacity (1.0f);
    g.drawImageAt (logo, (int) area.getX() + 10, (int) area.getY() + 10);

    g.setColour (getOverlayColor());
    gfx::setFont (g, gfx::FontStyle::style25);
    g.drawText ("CHORD EDITOR", juce::Rectangle<float> (area.getX(), area.getY() + 50, area.getWidth(), 30),
                juce::Justification::centredLeft, false);
}
} // namespace tzq
