/*
 * Fills itself, less a 2-pixel margin, with a snap widget built from keyEditorState, which must
 * therefore be declared before it.
 */
#include "products/nox/editor/SnapToolbar.h"

namespace nox
{
SnapToolbar::SnapToolbar (KeyEditorState state)
    : keyEditorState (std::move (state)),
      snapSettingsWidget (SnapSettings (keyEditorState.getOrCreateSnapSettings()))
{
    addAndMakeVisible (snapSettingsWidget);
}

void SnapToolbar::resized()
{
    snapSettingsWidget.setBounds (2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4));
}
} // namespace nox
