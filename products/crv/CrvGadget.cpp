/*
 * Builds the tool window and keeps its controls in step with the state tree it shares with the
 * tool. Main button and Full Score clicks, dropped files and changes of the watched file leave
 * through callbacks that the tool sets. The Export and Import buttons write the mode into the tree
 * instead, and the tree's change message leads to syncFromState(), which restyles the window. The
 * window reacts to no other key, so a new clip has to be shown through setExportClip(),
 * setImportClip() or applyLibraryChip().
 */
#include "products/crv/CrvGadget.h"

#include "engine/gfx/Shapes.h"
#include "products/crv/Constants.h"
#include "products/crv/JsonObject.h"

#include <CorrovanBinaryData.h>

namespace crv
{
namespace
{
namespace crv_gadget
{
constexpr int mainButtonOffset = 65;
constexpr int modeButtonsOffset = 26;
constexpr int modeButtonWidth = 80;
constexpr int bottomButtonWidth = 80;
constexpr int buttonHeight = 20;

void styleButton (GadgetButton& button, const char* text, float corner)
{
    button.text = text;
    button.colour = Constants::kMainColor;
    button.cornerRadius = corner;
}
} // namespace crv_gadget
} // namespace

// The base class is initialised first and so reads stateToUse before it is moved from. The tree
// member then takes its handle from the state member, which is declared ahead of it.
CrvGadget::CrvGadget (State stateToUse)
    : Gadget2 (GadgetState (stateToUse.getTree())), state (std::move (stateToUse)), tree (state.getTree())
{
    optionsDrawer = std::make_unique<OptionsDrawer> (state);
    libraryDrawer = std::make_unique<ClipLibraryDrawer> (state, [this] (const juce::var& clip, TransferMode mode) {
        applyLibraryChip (clip, mode);
    });

    setBodyWidth (200);
    setBodyHeight (226);
    setHeadVisible (true);
    setGradient (Constants::kMainColor, Constants::kMainColorDark);
    setOverlayColor (Constants::kOverlayColor);
    setDrawer (optionsDrawer.get(), GadgetDrawer::Orientation::right, drawerClientWidth);

    mainButton.setBgGradient (getGradient());
    mainButton.onClick = [this] {
        // The callback is assigned after construction, so it is tested when the click comes;
        // without one the click does nothing.
        if (onMainButtonClicked)
            onMainButtonClicked();
    };

    crv_gadget::styleButton (fullScoreButton, "Full Score", 8.0f);
    fullScoreButton.onClick = [this] {
        if (onFullScoreClicked)
            onFullScoreClicked();
    };

    crv_gadget::styleButton (exportButton, "Export", 8.0f);
    exportButton.setRoundBorders (true, false, false, true);
    exportButton.mode = GadgetButton::Mode::toggle;
    exportButton.activeColour = Constants::kColorExportButton;
    exportButton.onClick = [this] { state.setTransferMode (TransferMode::Export); };

    crv_gadget::styleButton (importButton, "Import", 8.0f);
    importButton.setRoundBorders (false, true, true, false);
    importButton.mode = GadgetButton::Mode::toggle;
    importButton.activeColour = Constants::kColorImportButton;
    importButton.onClick = [this] { state.setTransferMode (TransferMode::Import); };

    crv_gadget::styleButton (optionsButton, "Options", 8.0f);
    optionsButton.onClick = [this] { toggleOptionsDrawer(); };
    optionsButton.onPaint = [this] (juce::Graphics& g) {
        // Centres the arrow vertically and keeps it clear of the right edge. With a button of 80
        // by 20, m is (20 - 5) / 2 = 7.5, and the arrow starts at x = 80 - 5 - 7.5 = 67.5.
        const auto m = (float) (optionsButton.getHeight() - 5) / 2.0f;
        gfx::fillTriangleRight (g, (float) optionsButton.getWidth() - 5.0f - m, m, 5.0f, 5.0f, juce::Colours::white);
    };

    crv_gadget::styleButton (libraryButton, "+", 7.5f);
    libraryButton.onClick = [this] { toggleClipLibraryDrawer(); };

    led.customColour = juce::Colour (0xff00dd37);
    led.setBlinking (false);
    led.setStatus (GadgetLed::Status::darkGrey);

    for (juce::Component* c : { (juce::Component*) &mainButton, (juce::Component*) &exportButton,
                                (juce::Component*) &importButton, (juce::Component*) &fullScoreButton,
                                (juce::Component*) &optionsButton, (juce::Component*) &led,
                                (juce::Component*) &libraryButton, (juce::Component*) &chipArea })
        addAndMakeVisible (c);

    chipArea.onFilesDropped = [this] (const juce::Array<juce::File>& files) {
        if (onMidiFilesDropped)
            onMidiFilesDropped (files);
    };
    chipArea.clearClip();

    // The first sync is called directly, since the tree reports just the changes made after the
    // listener is added.
    syncFromState();
    syncImportFileWatcher();
    tree.addListener (this);
    logo = juce::Drawable::createFromImageData (Corrovan_BinaryData::crv_logo_text_svg,
                                                Corrovan_BinaryData::crv_logo_text_svgSize);
    resized();
}

CrvGadget::~CrvGadget()
{
    // Listener and watcher both call back into this window, so they are detached before its
    // members are destroyed.
    tree.removeListener (this);
    watcher.stop();
    // The drawers' view port goes before the contents it shows.
    setDrawer (nullptr, GadgetDrawer::Orientation::right, drawerClientWidth);
}

void CrvGadget::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& key)
{
    // A listener on this tree also hears its child trees. Library slots carry a transfer mode of
    // their own, and the comparison with tree keeps a store into a slot from restyling the window.
    if (changed == tree && key == State::transferMode)
        syncFromState();
}

void CrvGadget::syncFromState()
{
    const auto mode = state.getTransferMode();
    const bool importMode = mode == TransferMode::Import;
    exportButton.setPressed (! importMode);
    importButton.setPressed (importMode);

    chipArea.syncFromState();
    syncImportFileWatcher();

    // Import gives the button one flat colour, made as a gradient with the same colour at both
    // ends, because the button takes a gradient for its background.
    flatMainButton = importMode;
    if (importMode)
        mainButton.setBgGradient (juce::ColourGradient (Constants::kImportChipFill, 0.0f, 0.0f, Constants::kImportChipFill,
                                                        1.0f, 0.0f, false));
    else
        mainButton.setBgGradient (getGradient());
    // Full Score is a fetch, which has no use in Import mode.
    fullScoreButton.enabled = ! importMode;
    fullScoreButton.repaint();
    mainButton.repaint();

    // The lamp follows the clip of the current mode alone. With an export clip and no import clip,
    // it is lit in Export and dark grey in Import.
    const auto& key = importMode ? State::importChipContent : State::exportChipContent;
    setClipStatusLed (tree[key].toString().isNotEmpty() ? GadgetLed::Status::custom : GadgetLed::Status::darkGrey);
}

void CrvGadget::syncImportFileWatcher()
{
    const auto path = state.getImportFileToWatch();
    // The path is tested for being absolute before a File is made from it, as juce::File expects a
    // full path. An empty path fails this test too and stops the watcher.
    if (state.getTransferMode() == TransferMode::Import && juce::File::isAbsolutePath (path)
        && juce::File (path).existsAsFile())
    {
        // The lambda holds its own handle on the shared tree and reads the path at each call, so
        // it returns the path stored at that time.
        watcher.start ([tree = tree] { return tree[State::importFileToWatch].toString(); },
                       [this] { watchedFileChanged(); });
        watcher.setBaselineFromFile (juce::File (path));
    }
    else
        watcher.stop();
}

void CrvGadget::watchedFileChanged()
{
    if (onWatchedImportFileChanged)
        onWatchedImportFileChanged();
}

void CrvGadget::notifyImportFileLoaded (const juce::File& file)
{
    syncImportFileWatcher();
    // The file was loaded just now, so its present condition becomes the baseline. Without this,
    // the load itself could count against an older baseline.
    watcher.setBaselineFromFile (file);
}

void CrvGadget::clearMidiClip()
{
    // Clip keys do not trigger syncFromState(), so the chip area and the lamp are reset by hand
    // below. The mode and the path of the watched file stay in the state; a caller that wants them
    // reset does so itself.
    state.setExportChipContentVar ({});
    state.setImportChipContentVar ({});
    chipArea.clearClip();
    setClipStatusLed (GadgetLed::Status::darkGrey);
    watcher.stop();
}

void CrvGadget::setClipStatusLed (GadgetLed::Status status)
{
    led.setStatus (status);
    led.repaint();
}

void CrvGadget::setExportClip (const juce::var& scorePayload)
{
    // An export clip comes from the score, so there is no file left to follow.
    watcher.stop();
    chipArea.setExportClip (scorePayload);
    setClipStatusLed (GadgetLed::Status::custom);
}

void CrvGadget::setImportClip (const juce::var& importPayload)
{
    chipArea.setImportClip (importPayload);
    setClipStatusLed (GadgetLed::Status::custom);
}

void CrvGadget::applyLibraryChip (const juce::var& clip, TransferMode mode)
{
    if (! isJsonObject (clip))
        return;
    // If the mode differs, this call runs syncFromState() before the slot's clip is in the state,
    // and the window briefly takes on the old contents of that mode. The chip area and the lamp
    // are therefore set again once the clip is written.
    state.setTransferMode (mode);
    state.setActiveChipContentVar (clip);
    if (mode == TransferMode::Export)
    {
        watcher.stop();
        chipArea.setExportClip (clip);
    }
    else
        chipArea.setImportClip (clip);
    setClipStatusLed (GadgetLed::Status::custom);
}

void CrvGadget::toggleOptionsDrawer()
{
    toggleDrawerWith (*optionsDrawer, GadgetDrawer::Orientation::right);
}

void CrvGadget::toggleClipLibraryDrawer()
{
    toggleDrawerWith (*libraryDrawer, GadgetDrawer::Orientation::left);
}

void CrvGadget::toggleDrawerWith (juce::Component& content, GadgetDrawer::Orientation side)
{
    // The base class has a method of the same name, so the call must be qualified; unqualified, it
    // would look for the version in this class.
    Gadget2::toggleDrawerWith (content, side, drawerClientWidth);
}

void CrvGadget::afterResized()
{
    using crv_gadget::buttonHeight;
    const auto b = getBodyBounds();
    const auto c = getBodyClientArea();
    const auto h = getHeadClientArea();

    // The button gets the full size of the body but is shifted by 40 and 65, so it runs past the
    // right and bottom edges and the window shows just its upper left part.
    mainButton.setBounds (b.getX() + 40, b.getY() + crv_gadget::mainButtonOffset, b.getWidth(), b.getHeight());
    // Centres the two mode buttons as a pair. In a client area 180 wide, Export starts at (180 -
    // 160) / 2 = 10 and Import at 10 + 80 = 90.
    const auto modeX = (int) (c.getX() + (c.getWidth() - 2.0f * crv_gadget::modeButtonWidth) / 2.0f);
    const auto modeY = (int) (c.getY() + crv_gadget::modeButtonsOffset);
    exportButton.setBounds (modeX, modeY, crv_gadget::modeButtonWidth, buttonHeight);
    importButton.setBounds ((int) (c.getX() + (c.getWidth() - 2.0f * crv_gadget::modeButtonWidth) / 2.0f
                                   + crv_gadget::modeButtonWidth),
                            modeY, crv_gadget::modeButtonWidth, buttonHeight);
    const auto bottomY = juce::roundToInt (c.getBottom() - buttonHeight);
    optionsButton.setBounds (juce::roundToInt (c.getRight() - crv_gadget::bottomButtonWidth), bottomY,
                             crv_gadget::bottomButtonWidth, buttonHeight);
    fullScoreButton.setBounds (juce::roundToInt (c.getX()), bottomY, crv_gadget::bottomButtonWidth, buttonHeight);

    const auto chipX = juce::roundToInt (h.getX() + (h.getWidth() - ChipContainerWidget::defaultWidth) / 2.0f);
    const auto chipY = juce::roundToInt (h.getY() + (h.getHeight() - ChipContainerWidget::defaultHeight) / 2.0f);
    chipArea.setBounds (chipX, chipY, ChipContainerWidget::defaultWidth, ChipContainerWidget::defaultHeight);
    // Places the lamp in the space left of the chip area, moved right by 9: with chipX at 70, x is
    // (70 - 20) / 2 + 9 = 34. The library button is positioned from the lamp and starts 2 pixels
    // below it, so the lamp must be placed first.
    led.setBounds ((chipX - 20) / 2 + 9, chipY + 20, 20, 20);
    libraryButton.setBounds (led.getX() + 2, led.getY() + 22, 15, 15);

    // The main button's bounds reach under the bottom buttons. Bringing those to the front keeps
    // them visible and clickable; false leaves the keyboard focus where it is.
    for (auto* c2 : { (juce::Component*) &optionsButton, (juce::Component*) &fullScoreButton,
                      (juce::Component*) &libraryButton, (juce::Component*) &chipArea })
        c2->toFront (false);
}

void CrvGadget::paintOverlays (juce::Graphics& g)
{
    // createFromImageData() returns null when it cannot read the image, and the window then goes
    // without a logo.
    if (logo == nullptr)
        return;
    const auto c = getBodyClientArea();
    // The lower limit of 0 keeps the width from turning negative when the client area is narrower
    // than 2 pixels.
    logo->drawWithin (g, { c.getX() + 1.0f, c.getY() + 7.0f, std::max (c.getWidth() - 2.0f, 0.0f), 12.0f },
                      juce::RectanglePlacement::centred, 1.0f);
}
} // namespace crv
