/*
 * Lays out and paints the face of the harp window: pedalboard and diagram on the shared state, the
 * written-out toggle, and the buttons for applying, inserting a diagram and opening the options.
 * The toggle is bound directly to the state, while Apply and Insert Diagram only call callbacks
 * that the owner sets.
 */
#include "products/qwl/QwlGadgetBody.h"

#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "products/qwl/QwlFlagButton.h"

#include <EmbeddedResources.h>

namespace qwl
{
QwlGadgetBody::QwlGadgetBody (IGadget& windowToToggle, QwlState stateToShare)
    : GadgetBody (windowToToggle), state (std::move (stateToShare)), window (windowToToggle), pedalboard (state), diagram (state)
{
    // Data that cannot be decoded gives an invalid image, which paintOverlays skips.
    logo = juce::ImageCache::getFromMemory (embedded::resources::quorrel_logo_png,
                                            (int) embedded::resources::quorrel_logo_pngSize);

    // A written-out run is the default, so an absent "spell" shows lit.
    writtenOutButton.text = "Written-out";
    bindFlagButton (writtenOutButton, state, QwlState::spell, true);

    applyButton.text = "Apply";
    // The owner sets onApply after this constructor has run, so it is looked up at the click and
    // may still be empty.
    applyButton.onClick = [this] {
        if (onApply != nullptr)
            onApply();
    };

    insertDiagramButton.text = "Insert Diagram";
    insertDiagramButton.onClick = [this] {
        if (onInsertDiagram != nullptr)
            onInsertDiagram();
    };

    optionsButton.text = "Options";
    optionsButton.onClick = [this] { window.toggleDrawer(); };
    optionsButton.onPaint = [this] (juce::Graphics& g) {
        // Centres the 8 high arrow: at the height of 18 set in resized, d is 5 and the arrow
        // starts 10 from the left.
        const auto d = ((float) optionsButton.getHeight() - 8.0f) / 2.0f;
        gfx::fillTriangleLeft (g, 2.0f * d, d, 6.0f, 8.0f, juce::Colours::white.withAlpha (0.5f));
    };

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &pedalboard, &optionsButton, &writtenOutButton, &applyButton, &diagram, &insertDiagramButton })
        addAndMakeVisible (child);
}

QwlGadgetBody::~QwlGadgetBody() = default;

void QwlGadgetBody::resized()
{
    const auto front = getFrontBounds();
    const auto x = (int) front.getX();
    const auto w = (int) front.getWidth();
    // The buttons are placed up from this height, so the lowest ones end 10 pixels above it: Apply
    // starts at h - 50 and is 40 high, Insert Diagram starts at h - 40 and is 30 high.
    const auto h = (int) front.getHeight();
    pedalboard.setBounds (20, 60, 220, 100);
    optionsButton.setBounds (x + 10, h - 110, 100, 18);
    writtenOutButton.setBounds (x + 10, h - 85, 100, 30);
    applyButton.setBounds (x + 10, h - 50, 100, 40);
    diagram.setBounds (w - 110, h - 100, 100, 50);
    insertDiagramButton.setBounds (w - 110, h - 40, 100, 30);
}

void QwlGadgetBody::paintOverlays (juce::Graphics& g)
{
    // Images take the opacity of the current colour, which the face left translucent.
    g.setOpacity (1.0f);
    if (logo.isValid())
        g.drawImageAt (logo, 8, 14);

    const auto front = getFrontBounds();
    g.setFont (gfx::getFont (gfx::FontStyle::style7).withHeight (18.0f));
    g.setColour (kLabelColor);
    // One rectangle serves both headings, the first set against its left edge and the second
    // against its right.
    const auto labels = juce::Rectangle<float> (front.getX() + 10.0f, front.getY() + 160.0f, (float) getWidth() - 20.0f, 20.0f);
    g.drawText ("GLISSANDO", labels, juce::Justification::centredLeft, false);
    g.drawText ("DIAGRAM", labels, juce::Justification::centredRight, false);
}
} // namespace qwl
