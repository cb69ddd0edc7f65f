#pragma once

#include "products/nox/editor/UndoRedoButton.h"

namespace nox
{
// The drag bar's undo button: a press asks the score to take back its last step.
class UndoButton : public UndoRedoButton
{
public:
    explicit UndoButton (INoxara& noxara);

    void mouseDown (const juce::MouseEvent&) override;
};
} // namespace nox
