#pragma once

#include "products/dvxm/DvxKnobPlate.h"
#include "products/dvxm/DvxState.h"
#include "products/dvxm/IDrumlish.h"
#include "products/dvxm/IDvxKnob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace dvxm
{
// The round dial of fifteen positions, clockwise from the top: in Key mode the keys in
// fifths (C, G, D ... C#, then Cb ... F), in Interval mode no interval, a unison to a seventh
// up, then a seventh to a unison down. Dragging the needle writes the chosen key or interval
// into the tool's state, and transposes at once when the state asks for it; everything shown
// is read back from the state.
class DvxKnob : public IDvxKnob, public juce::Component, public juce::ValueTree::Listener
{
public:
    static constexpr int numOptions = 15;

    DvxKnob (IDrumlish& tool, DvxState state);
    ~DvxKnob() override;

    int getNumOptions() const override { return numOptions; }
    juce::String getOptionLabel (int option) const override;
    bool optionIsSourceKey (int option) const override;

    // The option's key in the dial's key type; C major outside the dial.
    dvx::Key optionIndexToKey (int option) const;
    // The option's interval number (1 a unison, negative downward); none for the top option
    // and outside the dial.
    static std::optional<int> optionIndexToDegree (int option);
    // The option under a point, the dial's centre at `centre`; none within 10 pixels of it.
    // Halfway between two options gives the later one.
    static std::optional<int> optionAt (juce::Point<float> position, juce::Point<float> centre);
    // The option at an angle in radians, 0 at the top growing clockwise, in [0, 2 pi).
    static int optionAtAngle (double angle);

    int getSelectedOption() const { return selectedOption; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    DvxKnobPlate& getPlate() { return plate; }

private:
    void setSelectedOptionLocally();
    void choose (int option);
    juce::AffineTransform getHandleTransform() const;

    IDrumlish& tool;
    DvxState state;
    // The handle the dial listens on: listeners belong to a tree handle, not to its data.
    juce::ValueTree tree;
    DvxKnobPlate plate { *this, state };
    std::unique_ptr<juce::Drawable> handle;
    int selectedOption = 0;
    DvxState::TransposingMode mode = DvxState::TransposingMode::Key;
    dvx::Key::Type keyType = dvx::Key::Type::Major;
    std::optional<int> previousDragOption;
};
} // namespace dvxm
