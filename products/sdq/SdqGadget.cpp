/*
 * Builds the flute tool's window, lays out its controls and paints the decorations of the head.
 * The widgets that show or edit the flute work directly on the shared state, while presses that
 * need the tool go out through callbacks. Three buttons open drawers instead, each showing a
 * widget this window owns. Because the base class is handed such widgets and an image by reference
 * or address, the destructor detaches them before the members go.
 */
#include "products/sdq/SdqGadget.h"

#include "SandivarBinaryData.h"
#include "engine/gfx/FontTable.h"
#include "products/sdq/SdqConstants.h"
#include "products/sdq/SdqFactoryPreset.h"

namespace sdq
{
// The base class is initialised first, so it takes the tree before the state is moved into the
// member. The child widgets are declared after the state and preferences, and are made from those
// members.
SdqGadget::SdqGadget (IProduct& owner, SdqState stateToShare, SdqPreferences preferencesToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), product (owner), state (std::move (stateToShare)),
      preferences (std::move (preferencesToShare))
{
    setBodyWidth (340);
    setBodyHeight (280);
    setHeadVisible (true);
    setGradient (SdqConstants::kMainColor, SdqConstants::kMainColorDark);
    setOverlayColor (SdqConstants::kOverlayColor);
    frame = juce::ImageCache::getFromMemory (Sandivar_BinaryData::sdq_frame_png, (int) Sandivar_BinaryData::sdq_frame_pngSize);
    background = juce::ImageCache::getFromMemory (Sandivar_BinaryData::sdq_background_340_png,
                                                  (int) Sandivar_BinaryData::sdq_background_340_pngSize);
    // The body gets the address of the member image, not a picture of its own, so the member has
    // to stay in place until the destructor clears the link.
    body.setBackgroundImage (&background);

    // The outer callback is tested at each press, so the tool can wire it after the window is
    // built, and a press before that does nothing.
    diagramContainer.onInsert = [this] {
        if (onInsertDiagram)
            onInsertDiagram();
    };
    autoButton.text = "Auto";
    autoButton.onClick = [this] {
        if (onAutoInsert)
            onAutoInsert();
    };
    headTransposeButton.text = "Transpose";
    headTransposeButton.cornerRadius = 8.0f;
    headTransposeButton.onClick = [this] { toggleTransposeDrawer(); };
    transposeWidget.onTranspose = [this] {
        if (onTranspose)
            onTranspose();
    };
    presetsButton.text = "Presets";
    presetsButton.onClick = [this] { togglePresetsDrawer(); };
    // Gives the preset manager the guide and the factory text together, as a copy made on each
    // call.
    presetManager.contentSource = [] { return SdqFactoryPreset::getWithInstructions(); };
    plusButton.text = "+";
    plusButton.cornerRadius = 7.5f;
    plusButton.colour = SdqConstants::kMainColor;
    plusButton.onClick = [this] { toggleExtrasDrawer(); };
    extrasWidget.onSelect = [this] {
        if (onSelectDiagrams)
            onSelectDiagrams();
    };

    // The preset, extras and transpose widgets are left out on purpose: they appear through the
    // drawer and not as direct children.
    for (auto* child : std::initializer_list<juce::Component*> { &fluteTypeWidget, &headTransposeButton, &diagramContainer,
                                                                 &autoButton, &presetsButton, &plusButton })
        addAndMakeVisible (child);
    // Places the children once they have all been added, without waiting for a later resize.
    afterResized();
}

SdqGadget::~SdqGadget()
{
    // The drawer shows one of this window's widgets; it goes first.
    setDrawer (nullptr, GadgetDrawer::Orientation::right, -1);
    // Members are destroyed before the base class, so the body must let go of the background image
    // while it still exists.
    body.setBackgroundImage (nullptr);
}

void SdqGadget::paintOverlays (juce::Graphics& g)
{
    const auto headBounds = getHeadBounds();
    const auto x = headBounds.getX(), y = headBounds.getY(), w = headBounds.getWidth(), h = headBounds.getHeight();
    if (frame.isValid())
    {
        // The tile pattern starts at the strip's own top left corner. The strip is 15 high and
        // begins 20 above the head's lower edge, so 5 pixels stay free below it, as at both sides.
        g.setTiledImageFill (frame, x + 5, y + h - 20, 1.0f);
        g.fillRect (x + 5, y + h - 20, w - 10, 15);
    }
    const auto headArea = getHeadClientArea();
    g.setColour (SdqConstants::kColorCream);
    gfx::setFont (g, gfx::fontStyle (26));
    g.drawText ("FLUTE TYPE", juce::Rectangle<float> (headArea.getX() + 20.0f, headArea.getY() + 10.0f, 80.0f, 20.0f),
                juce::Justification::centredLeft, true);
}

void SdqGadget::afterResized()
{
    // The offsets count from the client areas, so the controls move with the head and body. In the
    // head the switch covers x 90 to 190 and "Transpose" follows from 198 to 278.
    const auto headArea = getHeadClientArea().toNearestInt();
    const auto bodyArea = getBodyClientArea().toNearestInt();
    const auto hx = headArea.getX(), hy = headArea.getY();
    const auto bx = bodyArea.getX(), by = bodyArea.getY(), bw = bodyArea.getWidth();

    fluteTypeWidget.setBounds (hx + 90, hy + 10, 100, 25);
    headTransposeButton.setBounds (fluteTypeWidget.getRight() + 8, fluteTypeWidget.getY(), 80, fluteTypeWidget.getHeight());
    diagramContainer.setBounds (bx + 10, by + 40, 180, 215);
    // These three keep their distance from the right edge. With a body area 340 wide, "Auto"
    // starts at x = 240 and covers y 120 to 215, and "Presets" follows 10 below it, from 225 to
    // 245.
    autoButton.setBounds (bx + bw - 100, by + 120, 80, 95);
    presetsButton.setBounds (autoButton.getX(), autoButton.getBottom() + 10, autoButton.getWidth(), 20);
    plusButton.setBounds (bx + bw - 22, by + 7, 15, 15);
}

void SdqGadget::togglePresetsDrawer()
{
    // The widget is passed by reference and remains a member, so closing the drawer does not lose
    // its contents.
    toggleDrawerWith (presetManager, GadgetDrawer::Orientation::right, presetsDrawerWidth);
}

void SdqGadget::toggleExtrasDrawer()
{
    toggleDrawerWith (extrasWidget, GadgetDrawer::Orientation::right, extrasDrawerWidth);
}

void SdqGadget::toggleTransposeDrawer()
{
    toggleDrawerWith (transposeWidget, GadgetDrawer::Orientation::right, transposeDrawerWidth);
}
} // namespace sdq
