#pragma once

#include "engine/gadget/Gadget2.h"
#include "engine/gadget/GadgetButton.h"
#include "products/mrq/MrqDiagramBuilder.h"
#include "products/mrq/MrqDiagramSizeWidget.h"
#include "products/mrq/MrqLibraryState.h"
#include "products/mrq/MrqLibraryWidget.h"
#include "products/mrq/MrqState.h"

#include <functional>

namespace mrq
{
// The cello chord tool's window: the fingerboard editor on the left; on the right the
// insert button, the size choice, the bass-note button and the chord library. It shares the
// tool's state and library trees, so what it edits is the tool's own state.
class MrqGadget : public Gadget2, private juce::ValueTree::Listener
{
public:
    MrqGadget (MrqState state, MrqLibraryState library);
    ~MrqGadget() override;

    // Asked to place the diagram in the score.
    std::function<void()> onInsertDiagram;

    MrqState getState() const { return state; }
    MrqLibraryState getLibrary() const { return library; }

    void syncFromState();
    // Removes the bass note, or adds the one the fingering sounds lowest.
    void toggleBassNote();
    // Stores the diagram being edited in the library under a name no entry has yet.
    void addToLibrary();
    // The name, or with " (n)" after it, n one above the highest number already used.
    juce::String utilsCreateUniqueName (const juce::String& name);

    void paintOverlays (juce::Graphics& g) override;
    void paintBodyOverlays (juce::Graphics& g) override;
    void afterResized() override;

    MrqDiagramBuilder& getEditor() { return editor; }
    MrqDiagramSizeWidget& getSizeWidget() { return sizeWidget; }
    MrqLibraryWidget& getLibraryWidget() { return libraryWidget; }
    GadgetButton& getInsertButton() { return insertButton; }
    GadgetButton& getBassButton() { return bassButton; }
    GadgetButton& getLibraryButton() { return libraryButton; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    MrqState state;
    MrqLibraryState library;
    GadgetButton insertButton;
    MrqDiagramBuilder editor { state };
    MrqDiagramSizeWidget sizeWidget { state };
    GadgetButton bassButton;
    GadgetButton libraryButton;
    MrqLibraryWidget libraryWidget { library };
    juce::Image logo;
    juce::Image background;

    // A listener belongs to one ValueTree object, not to the tree it shares: this one is kept.
    juce::ValueTree listenedTree;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MrqGadget)
};
} // namespace mrq
