#pragma once

#include "products/nox/editor/UndoRedoButton.h"

namespace nox
{
// The drag bar's redo button: a press asks the score to do again the step last taken back.
class RedoButton : public UndoRedoButton
{
public:
    explicit RedoButton (INoxara& noxara);

    void mouseDown (const juce::MouseEvent&) override;
};
} // namespace nox
