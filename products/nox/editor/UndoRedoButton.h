#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace nox
{
class INoxara;

// A small grey button with an arrow on the key editor's drag bar, lighter under the pointer
// and darker while pressed. Subclasses send their history step on the press.
class UndoRedoButton : public juce::Component
{
public:
    enum State : int { normal = 0, hovered = 1, pressed = 2 };

    UndoRedoButton (INoxara& noxara, const void* svgData, size_t svgSize);
    ~UndoRedoButton() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    int getState() const { return state; }

protected:
    void setState (int newState);

    std::unique_ptr<juce::Drawable> icon;
    int state = normal;
    INoxara& noxara;
};
} // namespace nox
