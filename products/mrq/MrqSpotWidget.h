#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace mrq
{
// One clickable cell of the fingerboard editor, where a string crosses a fret line. Each
// plain click steps the cell through finger 1, 2, 3, 4, a spot without a number and empty;
// a pop-up-menu click (right button or Ctrl) removes the spot.
class MrqSpotWidget : public juce::Component
{
public:
    void setStringNumber (int number) { stringNumber = number; }
    void setFretNumber (int number) { fretNumber = number; }
    // No repaint: the editor repaints once after syncing every cell.
    void setHasSpot (bool has) { hasSpot = has; }
    void setFingerNumber (std::optional<int> number);

    int getStringNumber() const { return stringNumber; }
    int getFretNumber() const { return fretNumber; }
    bool getHasSpot() const { return hasSpot; }
    std::optional<int> getFingerNumber() const { return fingerNumber; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    // (has a spot, string, fret, finger number)
    std::function<void (bool, int, int, std::optional<int>)> onSpotChanged;

private:
    int stringNumber = 0;
    int fretNumber = 0;
    bool hasSpot = false;
    std::optional<int> fingerNumber;
    bool hovered = false;
};
} // namespace mrq
