/*
 * Builds the parts tool's window and keeps its buttons in step with two trees, the tool's settings
 * and the score. Presses that start or stop work go out through callbacks the owner sets; results
 * come back only as tree changes, which the listener turns into button updates. Folder opening and
 * the options drawer are handled here. The captions in paintOverlays() and the controls in
 * afterResized() share one set of fixed offsets, so they have to be changed together.
 */
#include "products/trv/TrvGadget.h"

#include "TorvaneBinaryData.h"
#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "engine/platform/Opener.h"

#include <cmath>

namespace trv
{
// The base is built before the members, so it reads stateToShare before the move into the member.
TrvGadget::TrvGadget (State stateToShare, ScoreState scoreStateToShare, IProductActionSender& actionSender)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)),
      scoreState (std::move (scoreStateToShare)), sender (actionSender), stateTree (state.getTree()),
      scoreTree (scoreState.getTree()), statusInfo (scoreState), templateSelector (state)
{
    setBodyWidth (300);
    setBodyHeight (340);
    setHeadVisible (true);
    setGradient (juce::Colour (Constants::kMainColor), juce::Colour (Constants::kMainColorDark));
    setOverlayColor (juce::Colour (Constants::kOverlayColor));

    // The callbacks are assigned after construction, so each press looks up the member afresh; one
    // not set does nothing.
    const auto call = [] (const std::function<void()>& callback) {
        if (callback != nullptr)
            callback();
    };
    createPartsButton.text = "Create Parts";
    createPartsButton.onClick = [this, call] { call (onCreateParts); };
    cancelButton.text = "Cancel";
    cancelButton.cornerRadius = 8.0f;
    cancelButton.onClick = [this, call] { call (onCancel); };
    openFolderButton.text = "Open Folder";
    openFolderButton.onClick = [this] {
        // The folder is looked up again at the press, as it may have gone since the button was
        // last updated.
        const auto folder = getPartsDir();
        if (folder.isDirectory())
            platform::Opener::open (folder);
    };
    optionsButton.text = "Options";
    optionsButton.onPaint = [this] (juce::Graphics& g) {
        const auto h = (float) optionsButton.getHeight();
        // Centres the mark: a button 100 wide and 30 high gives 12.5, so the mark starts at 82.5
        // across and 12.5 down.
        const auto b = (h - 5.0f) / 2.0f;
        gfx::fillTriangleRight (g, (float) optionsButton.getWidth() - 5.0f - b, b, 5.0f, 5.0f, juce::Colours::white);
    };
    optionsButton.onClick = [this] { toggleDrawer(); };
    partsPdfsButton.text = "Parts PDFs";
    // Its light shows `createPdf`, not the press.
    partsPdfsButton.mode = GadgetButton::Mode::toggle;
    // After the callback the light is set from the state again, whatever the press did to it. This
    // touches the window, so the callback must not delete it at once.
    partsPdfsButton.onClick = [this, call] {
        call (onMakePdfs);
        updatePartsPdfsButton();
    };
    scorePdfButton.text = "Score PDF";
    scorePdfButton.onClick = [this, call] { call (onMakePdfFullScore); };

    drawer = std::make_unique<Drawer> (scoreState, sender);
    setDrawer (drawer.get(), GadgetDrawer::Orientation::right, 290);

    // The element type is spelled out because the addresses are of different classes and would not
    // deduce to one type.
    for (auto* child : std::initializer_list<juce::Component*> { &createPartsButton, &partsPdfsButton, &scorePdfButton,
                                                                 &openFolderButton, &optionsButton, &cancelButton,
                                                                 &templateSelector })
        addAndMakeVisible (child);

    syncFromState();
    stateTree.addListener (this);
    scoreTree.addListener (this);
    addAndMakeVisible (statusInfo);

    logo = juce::ImageCache::getFromMemory (Torvane_BinaryData::trvlogo_png, (int) Torvane_BinaryData::trvlogo_pngSize);
    isoImage = juce::ImageCache::getFromMemory (Torvane_BinaryData::iso_white40_png,
                                                (int) Torvane_BinaryData::iso_white40_pngSize);
    // Lays out the children now that they all exist.
    afterResized();
}

TrvGadget::~TrvGadget()
{
    stateTree.removeListener (this);
    scoreTree.removeListener (this);
    // The base was given a plain pointer to the drawer, so it is taken back before the drawer is
    // destroyed with the members.
    setDrawer (nullptr, GadgetDrawer::Orientation::right, -1);
}

// The folder beside the score: "/music/Quartet.sib" gives "/music/parts". It need not exist, so
// callers check. The absolute path test comes before a File is made, as juce::File expects a full
// path; without a usable score the result is an empty File, which is no directory.
juce::File TrvGadget::getPartsDir() const
{
    const auto path = scoreState.getScoreFile();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return {};
    return juce::File (path).getSiblingFile ("parts");
}

void TrvGadget::syncFromState()
{
    updatePartsPdfsButton();
    updateCancelButton();
    updateOpenFolderButton();
}

void TrvGadget::updatePartsPdfsButton()
{
    partsPdfsButton.setPressed (state.getCreatePdf());
}

void TrvGadget::updateCancelButton()
{
    cancelButton.enabled = scoreState.getExportStatus() == ExportStatus::InProgress;
    cancelButton.repaint();
}

void TrvGadget::updateOpenFolderButton()
{
    openFolderButton.enabled = getPartsDir().isDirectory();
    openFolderButton.repaint();
}

void TrvGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The window's place is kept in this tree too, so other properties are left out here and
    // moving the window causes no look at the disk.
    if (tree == stateTree)
    {
        if (property == State::createPdf)
            syncFromState();
        return;
    }
    // Part nodes are children of the score tree, and their changes reach this listener as well. A
    // part turning Finished may mean the parts folder now exists, so the Open Folder button can
    // become usable during a run; a new score file moves the folder.
    if (tree == scoreTree && property == ScoreState::procedureExportStatus)
        updateCancelButton();
    else if (tree == scoreTree || tree.hasType (ScoreState::PartItem::type))
        updateOpenFolderButton();
}

void TrvGadget::afterResized()
{
    const auto area = getBodyClientArea();
    const auto x = (int) area.getX();
    const auto y = (int) area.getY();
    const auto w = (int) area.getWidth();
    const auto h = (int) area.getHeight();
    const auto right = getBodyBounds().getRight();

    createPartsButton.setBounds (x + 10, y + 170, 110, 100);
    // The right column ends 10 short of the edge: with a client width of 300 it runs from 190 to
    // 290.
    partsPdfsButton.setBounds (x + w - 110, y + 170, 100, 35);
    scorePdfButton.setBounds (x + w - 110, y + 215, 100, 35);
    openFolderButton.setBounds (x + 10, y + h - 30, 110, 30);
    optionsButton.setBounds (x + w - 110, y + h - 30, 100, 30);
    templateSelector.setBounds (x + 10, y + 100, w - 20, 30);

    const auto head = getHeadClientArea();
    const auto hx = (int) head.getX();
    // 11 is half the button's height: a head 60 high puts its top 19 below the head's top.
    cancelButton.setBounds (right - 105, (int) std::round (head.getY() + head.getHeight() / 2.0f - 11.0f), 58, 22);
    // Reads the Cancel button's place, so it has to come after it. The width ends the text 8 left
    // of that button, and never goes below 0 in a narrow window.
    statusInfo.setBounds (hx + 20, (int) std::round (head.getY() + (head.getHeight() - 36.0f) / 2.0f),
                          juce::jmax (0, cancelButton.getX() - hx - 28), 36);
}

void TrvGadget::paintOverlays (juce::Graphics& g)
{
    const auto area = getBodyClientArea();
    const auto x = area.getX();
    const auto y = area.getY();
    const auto w = area.getWidth();

    g.setColour (getOverlayColor());
    g.drawImageAt (logo, (int) x + 10, (int) y + 10);
    if (isoImage.isValid())
    {
        // Both images share one middle line: a logo 50 high has its middle at y + 35, so an image
        // 40 high starts at y + 15.
        const auto logoMiddle = y + 10.0f + (float) logo.getHeight() / 2.0f;
        // Opacity applies to all later drawing, so it is put back after the image.
        g.setOpacity (0.5f);
        g.drawImageAt (isoImage, (int) (area.getRight() - 5.0f) - isoImage.getWidth(),
                       (int) std::round (logoMiddle - (float) isoImage.getHeight() / 2.0f));
        g.setOpacity (1.0f);
    }

    g.setColour (getOverlayColor());
    gfx::setFont (g, gfx::FontStyle::style25);
    g.drawText ("SELECT A TEMPLATE", juce::Rectangle<float> (x + 10, y + 70, w - 20, 30), juce::Justification::centredLeft, false);
    // The row ends at y + 170, where the export buttons begin, and holds both captions, one at
    // each end.
    const juce::Rectangle<float> exportRow (x + 10, y + 140, w - 20, 30);
    g.drawText ("EXPORT", exportRow, juce::Justification::centredLeft, false);
    g.drawText ("PDF", exportRow, juce::Justification::centredRight, false);
}
} // namespace trv
