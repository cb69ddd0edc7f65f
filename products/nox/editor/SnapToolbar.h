#pragma once

#include "products/nox/model/KeyEditorState.h"
#include "products/nox/editor/SnapSettingsWidget.h"

namespace nox
{
// The edit toolbar's snap section: the snap settings widget on the key editor's snap settings.
class SnapToolbar : public juce::Component
{
public:
    // Keeps a handle sharing the key editor state's tree.
    explicit SnapToolbar (KeyEditorState state);

    SnapSettingsWidget& getSnapSettingsWidget() { return snapSettingsWidget; }

    void resized() override;

private:
    KeyEditorState keyEditorState;
    SnapSettingsWidget snapSettingsWidget;
};
} // namespace nox
