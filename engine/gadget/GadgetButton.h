#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The rounded push or toggle button of the tool windows. It can be bound to a boolean
// property of a state tree: a press writes the property, and the lit state follows it.
class GadgetButton : public juce::Component, public juce::ValueTree::Listener
{
public:
    enum class Mode
    {
        push = 0,   // lit only while the mouse is held
        toggle = 1, // stays as set after the release
    };

    struct Colors
    {
        static inline const juce::Colour yellow { 0xfff9d023 };
        static inline const juce::Colour lightBlue { 0xff3fa9f5 };
        static inline const juce::Colour lightGreen { 0xff8cc63f };
        static inline const juce::Colour orange { 0xfff7931e };
    };

    using Setter = std::function<void (juce::ValueTree&, const juce::Identifier&, bool)>;
    using Getter = std::function<bool (juce::ValueTree&, const juce::Identifier&)>;

    GadgetButton();
    ~GadgetButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void setPressed (bool shouldBeLit);
    bool isPressed() const { return pressed; }

    // Clockwise from the top left: top-left, top-right, bottom-right, bottom-left.
    void setRoundBorders (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);

    // Binds the button to a boolean property and makes it a toggle.
    void attachValueTreeProperty (juce::ValueTree tree, juce::Identifier id, Setter setter = {}, Getter getter = {});

    std::function<void()> onMouseDown;
    std::function<void()> onClick;
    std::function<void (juce::Graphics&)> onPaint;

    bool enabled = true;
    juce::String text { "Button" };
    juce::Colour colour { 0xff666666 };
    juce::Colour activeColour = Colors::yellow;
    Mode mode = Mode::push;
    float cornerRadius = 4.0f;

private:
    void readLitState();
    void fillShape (juce::Graphics& g, juce::Rectangle<float> area) const;

    bool roundTopLeft = true, roundTopRight = true, roundBottomRight = true, roundBottomLeft = true;
    bool pressed = false;
    juce::ValueTree boundTree;
    juce::Identifier boundId;
    Setter setter;
    Getter getter;
};
