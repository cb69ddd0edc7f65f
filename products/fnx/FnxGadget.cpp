/*
 * Builds, lays out and paints the stem export window and keeps it in step with the score tree.
 * Clicks take one of two ways: the folder and the stems' selected flags are written straight into
 * the shared tree, while adding, removing and exporting go out through callbacks. Changes to the
 * tree, from here or elsewhere, come back through the listener methods, which recompute the
 * toggle-all box and repaint.
 */
#include "products/fnx/FnxGadget.h"

#include "engine/utils/Utils.h"
#include "engine/gfx/FontTable.h"
#include "engine/platform/FileChooserService.h"
#include "engine/platform/Opener.h"

namespace fnx
{
// The base class is initialised before the members, so it reads the options tree before
// optionsToShare is moved from. In the same way scoreTree relies on scoreState being declared
// ahead of it.
FnxGadget::FnxGadget (FnxState optionsToShare, FnxScoreState scoreStateToShare)
    : Gadget2 (GadgetState (optionsToShare.getTree())), options (std::move (optionsToShare)),
      scoreState (std::move (scoreStateToShare)), scoreTree (scoreState.getTree())
{
    setBodyWidth (600);
    setBodyHeight (206);
    setHeadVisible (true);
    setHeadColor (FnxConstants::kHeadColor);
    setDrawer (&optionsPanel, GadgetDrawer::Orientation::right, 200);
    setGradient (FnxConstants::kMainColor, FnxConstants::kGradientEndColor);
    setOverlayColor (FnxConstants::kOverlayColor);

    // The callbacks are looked up at the moment of the click, so they can be assigned after
    // construction, and a click with none assigned does nothing.
    stemList.onRemoveStem = [this] (int stemId) {
        if (onRemoveStem)
            onRemoveStem (stemId);
    };
    optionsButton.text = "Options >";
    optionsButton.onClick = [this] { toggleDrawer(); };
    mainButton.setBgGradient (getGradient());
    mainButton.onClick = [this] {
        if (onExport)
            onExport();
    };
    addButton.text = "Add";
    addButton.onClick = [this] {
        if (onAddStem)
            onAddStem();
    };
    selectFolderButton.text = "Select Folder";
    selectFolderButton.onClick = [this] { selectFolder(); };
    showButton.text = "Show";
    showButton.onClick = [this] { openExportFolder(); };
    toggleAllBox.onChange = [this] (ui::CheckBox::State state) {
        // The box shows the click at once; with stems, writing them re-synchronises it to the
        // same state, and with none it stays checked until a stem comes or goes.
        toggleAllBox.setState (state);
        toggleAllBox.repaint();
        setSelectedStateForAllStems (state);
    };

    for (auto* child : std::initializer_list<juce::Component*> { &stemList, &optionsButton, &mainButton, &addButton,
                                                                 &selectFolderButton, &showButton, &toggleAllBox })
        addAndMakeVisible (child);
    afterResized();

    syncFromStateToggleAllCheckBox();
    repaint();
    // JUCE ties listeners to the ValueTree handle they were added to, not to the shared node, so a
    // member handle is kept for the life of the window and the same one is used to remove the
    // listener.
    scoreTree.addListener (this);
}

// The options panel is a member and is destroyed before the Gadget2 base, so the base has to let
// go of it here.
FnxGadget::~FnxGadget()
{
    scoreTree.removeListener (this);
    // The drawer shows this window's panel; it goes first.
    setDrawer (nullptr, GadgetDrawer::Orientation::right, -1);
}

void FnxGadget::selectFolder()
{
    platform::FileChooserService::Request request;
    request.title = "Select output folder...";
    // juce::File expects an absolute path, so an unset or relative folder is replaced by an empty
    // File.
    request.initialLocation = juce::File::isAbsolutePath (scoreState.getExportFolder()) ? juce::File (scoreState.getExportFolder()) : juce::File();
    request.patterns = {};
    request.flags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;
    // A new chooser replaces the one open.
    folderChooser = platform::FileChooserService::launch (request, [self = SafePointer<FnxGadget> (this)] (const juce::File& chosen) {
        // The window may be gone by the time the chooser answers; the SafePointer is null then. An
        // empty File or a folder that does not exist leaves the stored folder as it was.
        if (self != nullptr && chosen != juce::File() && chosen.exists())
            self->scoreState.getTree().setProperty (FnxScoreState::exportFolder, chosen.getFullPathName(), nullptr);
    });
}

void FnxGadget::openExportFolder()
{
    const auto path = scoreState.getExportFolder();
    if (juce::File::isAbsolutePath (path) && juce::File (path).isDirectory())
        platform::Opener::open (juce::File (path));
}

// With three stems, three selected give checked, two give mixed and none gives unchecked. With no
// stems both counts are 0 and would match, so the extra test makes an empty or absent list
// unchecked.
void FnxGadget::syncFromStateToggleAllCheckBox()
{
    int stems = 0, selected = 0;
    for (const auto& child : scoreState.getTree().getChildWithName (FnxScoreState::StemList::type))
        if (child.hasType (FnxScoreState::Stem::type))
        {
            ++stems;
            selected += FnxScoreState::Stem (child).isSelected() ? 1 : 0;
        }
    if (selected == stems && stems != 0)
        toggleAllBox.setState (ui::CheckBox::State::checked);
    else if (selected != 0)
        toggleAllBox.setState (ui::CheckBox::State::mixed);
    else
        toggleAllBox.setState (ui::CheckBox::State::unchecked);
    toggleAllBox.repaint();
}

// Mixed counts as not selected, so it clears the stems. The loop variable is a handle on the
// shared node, so the writes land in the score tree. Each value that changes notifies the listener
// at once: checking three unselected stems takes the box through mixed, mixed and then checked.
void FnxGadget::setSelectedStateForAllStems (ui::CheckBox::State state)
{
    const bool select = state == ui::CheckBox::State::checked;
    for (auto child : scoreState.getTree().getChildWithName (FnxScoreState::StemList::type))
        if (child.hasType (FnxScoreState::Stem::type))
            child.setProperty (FnxScoreState::Stem::selected, select, nullptr);
}

void FnxGadget::refreshFromScoreState()
{
    syncFromStateToggleAllCheckBox();
    // The export folder is painted as text by paintOverlays, so a new path shows only after a
    // repaint.
    repaint();
}

void FnxGadget::visibilityChanged()
{
    refreshFromScoreState();
}

// A listener on the root also hears changes in its descendants. The comparison by node and type
// lets through just the folder and the selected flags; a new stem name or export status causes no
// refresh here.
void FnxGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if ((tree == scoreState.getTree() && property == FnxScoreState::exportFolder)
        || (tree.hasType (FnxScoreState::Stem::type) && property == FnxScoreState::Stem::selected))
        refreshFromScoreState();
}

// The empty list node that getOrCreateStemList may add is not a stem and is passed over.
void FnxGadget::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (FnxScoreState::Stem::type))
        refreshFromScoreState();
}

// JUCE calls this after the child has left the tree, so the recount no longer includes it:
// removing the one unselected stem of three turns the box from mixed to checked.
void FnxGadget::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (FnxScoreState::Stem::type))
        refreshFromScoreState();
}

void FnxGadget::afterResized()
{
    const auto b = getBodyClientArea().toNearestInt();
    const auto h = getHeadClientArea().toNearestInt();
    const auto right = b.getRight();

    stemList.setBounds (b.getX() + 100, b.getY() + 20, 280, b.getHeight() - 40);
    // The button is 200 wide but starts 160 from the right edge, so it reaches 40 past the body
    // area.
    mainButton.setBounds (right - 160, b.getY() + 40, 200, 200);
    addButton.setBounds (b.getX() + 10, b.getY() + 60, 60, 80);
    selectFolderButton.setBounds (h.getRight() - 190, (h.getHeight() - 30) / 2, 80, 30);
    // Placed from the bounds just given to the select button, so that one must come first;
    // together they take 140 and leave 50 free at the right of the head.
    showButton.setBounds (selectFolderButton.getRight(), selectFolderButton.getY(), 60, 30);
    // Follows the list's bounds, which must be set by now.
    toggleAllBox.setBounds (stemList.getRight() - 76, stemList.getBottom() + 10, 12, 12);
    optionsButton.setBounds (right - 60, b.getBottom() - 20, 60, 20);
}

void FnxGadget::paintOverlays (juce::Graphics& g)
{
    const auto b = getBodyClientArea().toNearestInt();
    const auto h = getHeadClientArea().toNearestInt();
    g.setColour (FnxConstants::kOverlayColor);
    paintOverlayTitle (g, "FENNIMAX");

    g.setColour (FnxConstants::kOverlayColor);
    gfx::setFont (g, gfx::fontStyle (26));
    // The captions' boxes are narrow for this face: a word a little too wide is squeezed
    // rather than cut.
    g.drawFittedText ("ADD FROM SELECTION", b.getX() + 10, b.getY() + 15, 60, 40, juce::Justification::centred, 2, 0.7f);
    // The caption ends 140 + 60 = 200 from the list's left edge and the box starts at 280 - 76 =
    // 204, which leaves a gap of 4. A change to either offset has to be matched in the other.
    g.drawFittedText ("TOGGLE ALL", stemList.getX() + 140, stemList.getBottom() + 10, 60, 12, juce::Justification::centredRight, 1, 0.7f);
    g.drawText ("EXPORT FOLDER", h.getX() + 20, h.getY() + 10, 400, 20, juce::Justification::centredLeft, true);
    gfx::setFont (g, gfx::fontStyle (0));
    g.drawText (Utils::shortenPath (scoreState.getExportFolder(), 80), h.getX() + 20, h.getY() + 30, 400, 20,
                juce::Justification::centredLeft, true);
}
} // namespace fnx
