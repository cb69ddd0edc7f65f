#pragma once

#include "engine/ui/ComboItem.h"
#include "engine/ui/ComboPopUpMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ui
{
// The drop-down list of the second generation. It does not change its own selection when a
// row is picked: it reports the id through onChange, and its owner, which keeps the value
// in a state tree, shows it again with setSelectedIdLocally. While the selected id equals
// the off value id the field paints in its off look.
class Combo : public juce::Component
{
public:
    // Sees every mouse press in the application while the list is open.
    class ComboOutsideClickListener : public juce::MouseListener
    {
    public:
        explicit ComboOutsideClickListener (Combo& owner) : combo (owner) {}
        void mouseDown (const juce::MouseEvent& e) override { combo.handleOutsideMouseDown (e); }

    private:
        Combo& combo;
    };

    Combo();
    ~Combo() override;

    void addItem (juce::String id, juce::String text);
    void setSelectedIdLocally (juce::String id);
    juce::String getSelectedId() const { return selectedId; }
    void setOffValueId (juce::String id) { offValueId = std::move (id); }
    bool isOff() const { return selectedId == offValueId; }

    void setBgColor (juce::Colour c) { background = c; }
    void setBgColorOff (juce::Colour c) { backgroundOff = c; }
    void setBorderColor (juce::Colour c) { border = c; }
    void setTextColor (juce::Colour c) { textColour = c; }

    void showPopUpMenu();
    void handleOutsideMouseDown (const juce::MouseEvent& e);
    ComboPopUpMenu* getPopUpMenu() const { return popUp.get(); }
    bool isPopUpShowing() const;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    // Called with the picked id when it differs from the selected one, as the last thing
    // the pick does: it may delete the combo.
    std::function<void (juce::String)> onChange;

private:
    void closePopUp();
    void pick (const ComboItem& item);

    std::vector<ComboItem> items;
    juce::String offValueId;
    juce::String selectedId;
    juce::Colour background { 0xff666666 };
    juce::Colour backgroundOff { 0xff888888 };
    juce::Colour border { 0xff000000 };
    juce::Colour textColour { 0xffffffff };
    std::unique_ptr<ComboOutsideClickListener> outsideClickListener;
    std::unique_ptr<ComboPopUpMenu> popUp;
    bool hover = false;
};
} // namespace ui
