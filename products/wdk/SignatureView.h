#pragma once

#include "products/wdk/Signature.h"
#include "products/wdk/SlotWidget.h"

#include <memory>
#include <optional>
#include <vector>

namespace wdk
{
// A small treble staff with the signature's accidentals, one slot frame each, from x 80 in
// steps of 30. Accidental chips dropped on it append a slot at the height they were dropped:
// the middle line is diatonic pitch 41, each 6 px one step.
class SignatureView : public juce::Component,
                      public juce::DragAndDropTarget,
                      private juce::ValueTree::Listener,
                      private juce::AsyncUpdater
{
public:
    static constexpr int lineGap = 12;
    static constexpr int staffHeight = 4 * lineGap;
    static constexpr int stepHeight = lineGap / 2;
    static constexpr int middleLinePitch = 41;
    static constexpr int firstSlotX = 80;
    static constexpr int slotWidth = 2 * lineGap;
    static constexpr int slotStep = 2 * lineGap + lineGap / 2;
    static constexpr float accidentalHeight = 30.0f;
    static constexpr float clefHeight = 96.0f;
    static constexpr float clefX = 20.0f;

    struct DragPreview
    {
        Accidental::Type type;
        int diatonicPitch;
    };

    explicit SignatureView (Signature signature);
    ~SignatureView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override { updateDragPreview (details); }
    void itemDragMove (const SourceDetails& details) override { updateDragPreview (details); }
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    // Appends a slot at the right end; its sortOrder is the number of slots before it.
    void insertNewSlot (Accidental::Type type, int diatonicPitch);
    // Rebuilds the slot frames from the tree, one per slot in child order.
    void syncFromState();

    int getStaffTop() const { return (getHeight() - staffHeight) / 2; }
    int getMiddleLineY() const { return getStaffTop() + staffHeight / 2; }
    // The staff position at that height, a half step going to the even neighbour.
    int pitchAtY (int y) const;
    int yOfPitch (int diatonicPitch) const { return getMiddleLineY() - stepHeight * (diatonicPitch - middleLinePitch); }

    int getNumSlotWidgets() const { return (int) slotWidgets.size(); }
    SlotWidget& getSlotWidget (int index) { return *slotWidgets[(size_t) index]; }
    std::optional<DragPreview> getDragPreview() const { return dragPreview; }
    // Where the preview is drawn: the centre of the next free slot at the preview's height.
    juce::Point<int> getDragPreviewTarget() const;

private:
    void updateDragPreview (const SourceDetails& details);
    void hideDragPreview();
    void layoutSlotWidgets();
    void removeSlot (const SignatureSlot& slot);

    void paintClef (juce::Graphics& g);
    void paintAccidentals (juce::Graphics& g);
    void paintDragPreview (juce::Graphics& g);

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { repaint(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override;
    void handleAsyncUpdate() override { syncFromState(); }

    Signature signature;
    // Our own handle: a listener hears only the ValueTree object it was added to.
    juce::ValueTree signatureTree;
    std::vector<std::unique_ptr<SlotWidget>> slotWidgets;
    std::optional<DragPreview> dragPreview;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SignatureView)
};
} // namespace wdk
