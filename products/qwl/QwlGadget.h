#pragma once

#include "engine/gadget/Gadget2.h"
#include "products/qwl/QwlGadgetBody.h"
#include "products/qwl/QwlGadgetDrawer.h"
#include "products/qwl/QwlState.h"

#include <functional>

namespace qwl
{
// The harp tool's window: the body over the whole of Gadget2's body, and the options drawer
// sliding out to the left. It shares the tool's state tree, so the pedals and options it
// edits are what the next request sends. The close callback is Gadget2's onClose.
class QwlGadget : public Gadget2
{
public:
    static constexpr int bodyWidth = 250;
    static constexpr int bodyHeight = 306;
    static constexpr int drawerWidth = 200;

    explicit QwlGadget (QwlState state);
    ~QwlGadget() override;

    std::function<void()> onApply;
    std::function<void()> onInsertDiagram;
    std::function<void()> onUndo;
    std::function<void()> onRedo;

    QwlState getState() const { return state; }
    QwlGadgetBody& getBody() { return qwlBody; }
    QwlGadgetDrawer& getDrawer() { return drawer; }

    // Cmd+Z undoes and Cmd+Y redoes when the tool has wired them; anything else goes on.
    bool keyPressed (const juce::KeyPress& key) override;
    void afterResized() override;

private:
    QwlState state;
    QwlGadgetBody qwlBody;
    QwlGadgetDrawer drawer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QwlGadget)
};
} // namespace qwl
