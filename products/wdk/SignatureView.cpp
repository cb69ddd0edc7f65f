/*
 * Draws a signature on a staff and edits it by drag and drop. The tree holds the slots and
 * slotWidgets mirrors them: a drop or a removal changes only the tree, whose callbacks schedule
 * syncFromState to rebuild the frames. Painting takes type and pitch from the tree but the x
 * position from the frames, so the two can differ in number until the rebuild has run. pitchAtY
 * and yOfPitch convert between pixels and pitch, so preview, drop and painting agree on heights.
 */
#include "products/wdk/SignatureView.h"

#include "engine/gfx/MusicFontProvider.h"

namespace wdk
{
namespace
{
const juce::Colour signatureViewInk { 0xff111111 };
}

SignatureView::SignatureView (Signature signatureToShow)
    : signature (std::move (signatureToShow)), signatureTree (signature.getTree())
{
    syncFromState();
    signatureTree.addListener (this);
}

SignatureView::~SignatureView()
{
    signatureTree.removeListener (this);
}

// Inverse of yOfPitch apart from rounding. In a view 140 px high the middle line is at y 70, so y
// 58 gives 43, and y 67, which works out at 41.5, gives 42.
int SignatureView::pitchAtY (int y) const
{
    // juce::roundToInt takes a half to the even neighbour.
    return juce::roundToInt ((double) middleLinePitch + (double) (getMiddleLineY() - y) / (double) stepHeight);
}

void SignatureView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds(), 1);

    g.setColour (signatureViewInk);
    const auto top = getStaffTop();
    // Each line is 2 px thick and starts 1 px above its nominal y, so it straddles that height.
    for (int i = 0; i < 5; ++i)
        g.fillRect (0, top + lineGap * i - 1, getWidth(), 2);

    paintClef (g);
    paintAccidentals (g);
    paintDragPreview (g);
}

void SignatureView::paintClef (juce::Graphics& g)
{
    const auto face = gfx::MusicFontProvider::getHostGlyph ("&", false, clefHeight);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (face.font, face.text, 0.0f, 0.0f);
    // The text was laid out with its baseline at y 0, so the box is measured from the baseline; -1
    // includes glyphs up to the last.
    const auto box = glyphs.getBoundingBox (0, -1, true);
    juce::Path clef;
    glyphs.createPath (clef);
    // The box's centre goes on the middle line.
    const auto baseline = (float) getMiddleLineY() - (box.getY() + box.getHeight() / 2.0f);
    g.setColour (signatureViewInk);
    g.fillPath (clef, juce::AffineTransform::translation (clefX, baseline));
}

void SignatureView::paintAccidentals (juce::Graphics& g)
{
    auto slots = signature.findSlotList();
    // Between a tree change and the rebuild the counts can differ: with three slots and two
    // frames, only the first two accidentals are drawn.
    const auto count = juce::jmin ((int) slotWidgets.size(), slots.getNumChildren());
    for (int k = 0; k < count; ++k)
    {
        const SignatureSlot slot (slots.getChild (k));
        const Accidental accidental (slot.getAccidentalType());
        const auto image = accidental.getImageWithHeight (accidentalHeight);
        if (image.isNull())
            continue;
        const juce::Point<int> target { slotWidgets[(size_t) k]->getBounds().getCentreX(), yOfPitch (slot.getDiatonicPitch()) };
        g.drawImageAt (image, accidental.getImageTopLeftForTarget (target, image).x,
                       accidental.getImageTopLeftForTarget (target, image).y);
    }
}

juce::Point<int> SignatureView::getDragPreviewTarget() const
{
    // Without a preview the middle line stands in. With two frames the x is 80 + 12 + 2 * 30 =
    // 152, the centre of the third place.
    const auto pitch = dragPreview ? dragPreview->diatonicPitch : middleLinePitch;
    return { firstSlotX + slotWidth / 2 + slotStep * (int) slotWidgets.size(), yOfPitch (pitch) };
}

void SignatureView::paintDragPreview (juce::Graphics& g)
{
    if (! dragPreview)
        return;
    const auto target = getDragPreviewTarget();
    g.setColour (juce::Colours::red.withAlpha (0.25f));
    g.fillEllipse ((float) target.x - 8.0f, (float) target.y - 8.0f, 16.0f, 16.0f);

    const Accidental accidental (dragPreview->type);
    const auto image = accidental.getImageWithHeight (accidentalHeight);
    if (image.isNull())
        return;
    const auto topLeft = accidental.getImageTopLeftForTarget (target, image);
    // Images are drawn with the context's current opacity, which the circle's colour left at 0.25.
    g.setOpacity (0.55f);
    g.drawImageAt (image, topLeft.x, topLeft.y);
}

void SignatureView::resized()
{
    layoutSlotWidgets();
}

void SignatureView::layoutSlotWidgets()
{
    // Frames reach half a staff height beyond the staff on both sides: in a view 140 px high, from
    // y 22 to y 118.
    for (size_t k = 0; k < slotWidgets.size(); ++k)
        slotWidgets[k]->setBounds (firstSlotX + slotStep * (int) k, getStaffTop() - staffHeight / 2, slotWidth, 2 * staffHeight);
}

void SignatureView::syncFromState()
{
    // A rebuild still waiting would only repeat this one, so it is dropped.
    cancelPendingUpdate();
    for (auto& widget : slotWidgets)
        removeChildComponent (widget.get());
    slotWidgets.clear();

    // Children are not filtered by type, which keeps frame k matched to child k, as
    // paintAccidentals expects.
    for (const auto& child : signature.findSlotList())
    {
        auto widget = std::make_unique<SlotWidget> (SignatureSlot (child));
        widget->onRemove = [this] (SignatureSlot slot) { removeSlot (slot); };
        addAndMakeVisible (*widget);
        slotWidgets.push_back (std::move (widget));
    }
    layoutSlotWidgets();
    repaint();
}

void SignatureView::removeSlot (const SignatureSlot& slot)
{
    // The copied slot still refers to the same tree node, so the right child is found whatever its
    // index is by now. The removal callback then schedules the rebuild.
    signature.getSlotList().removeChild (slot.getTree(), nullptr);
}

// A slot's own remove button removes slots, so the frames are rebuilt only after the event
// that changed the tree has been handled: rebuilding at once would delete that button while
// its press is still running.
void SignatureView::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    // Several changes before the message loop runs again are merged into one rebuild.
    triggerAsyncUpdate();
    repaint();
}

void SignatureView::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    triggerAsyncUpdate();
    repaint();
}

bool SignatureView::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.isString() && Accidental::typeFromString (details.description.toString()).has_value();
}

void SignatureView::updateDragPreview (const SourceDetails& details)
{
    const auto type = details.description.isString() ? Accidental::typeFromString (details.description.toString())
                                                     : std::nullopt;
    if (! type)
    {
        hideDragPreview();
        return;
    }
    // The pitch is computed just as in itemDropped, so the preview shows the height the slot will
    // get.
    dragPreview = DragPreview { *type, pitchAtY (details.localPosition.y) };
    repaint();
}

void SignatureView::hideDragPreview()
{
    if (! dragPreview)
        return;
    dragPreview.reset();
    repaint();
}

void SignatureView::itemDragExit (const SourceDetails&)
{
    hideDragPreview();
}

void SignatureView::itemDropped (const SourceDetails& details)
{
    const auto type = details.description.isString() ? Accidental::typeFromString (details.description.toString())
                                                     : std::nullopt;
    // JUCE may not call itemDragExit after a drop, so the preview has to be cleared here.
    hideDragPreview();
    if (type)
        insertNewSlot (*type, pitchAtY (details.localPosition.y));
}

void SignatureView::insertNewSlot (Accidental::Type type, int diatonicPitch)
{
    auto slots = signature.getSlotList();
    juce::ValueTree slot (SignatureSlot::type);
    // A count, not a unique number: after the first of slots 0, 1, 2 is removed, the next one
    // added gets 2 again.
    slot.setProperty (SignatureSlot::sortOrder, slots.getNumChildren(), nullptr);
    slot.setProperty (SignatureSlot::accidentalType, Accidental::typeToString (type), nullptr);
    slot.setProperty (SignatureSlot::diatonicPitch, diatonicPitch, nullptr);
    // Appended only once its properties are set, so listeners get one child-added call with a
    // complete slot.
    slots.appendChild (slot, nullptr);
}
} // namespace wdk
