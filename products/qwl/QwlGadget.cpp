#include "products/qwl/QwlGadget.h"

namespace qwl
{
QwlGadget::QwlGadget (QwlState stateToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)), qwlBody (*this, state),
      drawer (state)
{
    qwlBody.onApply = [this] {
        if (onApply != nullptr)
            onApply();
    };
    qwlBody.onInsertDiagram = [this] {
        if (onInsertDiagram != nullptr)
            onInsertDiagram();
    };

    setBodyWidth (bodyWidth);
    setBodyHeight (bodyHeight);
    setGradient (juce::Colour (0xffea573f), juce::Colour (0xffce483a));
    setHeadVisible (false);

    addAndMakeVisible (qwlBody);
    // Dragging the face moves the window, as dragging Gadget2's own body does.
    qwlBody.addMouseListener (this, false);

    setHasDrawer (true);
    setDrawer (&drawer, GadgetDrawer::Orientation::left, drawerWidth);
    setWantsKeyboardFocus (true);
    afterResized();
}

QwlGadget::~QwlGadget()
{
    // The drawer's view port shows the drawer: it goes first.
    setDrawer (nullptr, GadgetDrawer::Orientation::left, -1);
    qwlBody.removeMouseListener (this);
}

bool QwlGadget::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isCommandDown())
    {
        // X11 may deliver Ctrl with a letter as the lower-case letter.
        const auto code = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());
        auto* callback = code == 'Z' ? &onUndo : code == 'Y' ? &onRedo : nullptr;
        if (callback != nullptr && *callback != nullptr)
        {
            (*callback)();
            return true;
        }
    }
    return juce::Component::keyPressed (key);
}

void QwlGadget::afterResized()
{
    qwlBody.setBounds (getBodyBounds());
}
} // namespace qwl
