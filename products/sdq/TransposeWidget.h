#pragma once

#include "engine/gadget/GadgetButton.h"
#include "products/sdq/FluteKeyEditor.h"
#include "products/sdq/SdqState.h"

#include <functional>

namespace sdq
{
// The transpose drawer: the flute's key, the direction (concert pitch or Nakai tablature),
// the same or a new staff, and "Transpose", which stores a key being typed before it asks.
class TransposeWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit TransposeWidget (SdqState state);
    ~TransposeWidget() override;

    void syncFromState();

    void paint (juce::Graphics& g) override;
    void resized() override;

    FluteKeyEditor& getKeyEditor() { return keyEditor; }
    GadgetButton& getConcertButton() { return concertButton; }
    GadgetButton& getNakaiTabButton() { return nakaiTabButton; }
    GadgetButton& getSameStaffButton() { return sameStaffButton; }
    GadgetButton& getNewStaffButton() { return newStaffButton; }
    GadgetButton& getTransposeButton() { return transposeButton; }

    std::function<void()> onTranspose;

    static constexpr int margin = 10;
    static constexpr int rowHeight = 25;
    static constexpr int keyEditorMaxWidth = 60;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    SdqState state;
    juce::ValueTree listenedTree;
    FluteKeyEditor keyEditor { state };
    GadgetButton concertButton, nakaiTabButton, sameStaffButton, newStaffButton, transposeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransposeWidget)
};
} // namespace sdq
