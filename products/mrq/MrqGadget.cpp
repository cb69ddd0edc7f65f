/*
 * Assembles the chord tool's window and connects its controls to the shared state and library
 * trees. Edits are written to the fingering in the state, and the change notice that comes back
 * relights the bass button, so the button shows what the fingering holds and not what was pressed
 * last. The library button copies the current fingering into the library under a numbered name,
 * and choosing an entry copies it the other way. Inserting is left to whoever sets
 * onInsertDiagram.
 */
#include "products/mrq/MrqGadget.h"

#include "EmbeddedResources.h"
#include "engine/gfx/FontTable.h"
#include "products/mrq/MrqConstants.h"
#include "products/mrq/MrqFretboardAnalyzer.h"

#include <limits>

namespace mrq
{
namespace
{
// The digits between " (" and ")" as a count, saturating instead of wrapping; none when the
// text holds anything else. An empty text counts as 0.
std::optional<juce::int64> readCount (const juce::String& digits)
{
    juce::int64 value = 0;
    for (const auto c : digits)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = (juce::int64) (c - '0');
        constexpr auto most = std::numeric_limits<juce::int64>::max();
        // The division tests whether value * 10 + digit still fits without computing a product
        // that could overflow, which is undefined for signed numbers. "12" goes 0, 1, 12; once at
        // the maximum, the value stays there through further digits.
        value = value > (most - digit) / 10 ? most : value * 10 + digit;
    }
    return value;
}
} // namespace

// The base class is initialised first, so it gets its tree before stateToShare is moved from. The
// state and library members are declared ahead of the editor and widgets because those are
// initialised from them.
MrqGadget::MrqGadget (MrqState stateToShare, MrqLibraryState libraryToShare)
    : Gadget2 (GadgetState (stateToShare.getTree())), state (std::move (stateToShare)),
      library (std::move (libraryToShare))
{
    for (auto* child : std::initializer_list<juce::Component*> { &insertButton, &editor, &sizeWidget, &bassButton,
                                                                 &libraryButton, &libraryWidget })
        addAndMakeVisible (child);

    setBodyWidth (410);
    // The extra 80 belongs with afterResized, which sets the editor 50 below the top of the client
    // area.
    setBodyHeight (editor.calcHeight() + 80);
    setHeadVisible (false);
    setGradient (MrqConstants::kMainColor, MrqConstants::kMainColorDark);
    setOverlayColor (MrqConstants::kOverlayColor);

    insertButton.text = "Insert Diagram";
    insertButton.onClick = [this] {
        // Calling an empty std::function throws, so an unset callback is skipped.
        if (onInsertDiagram)
            onInsertDiagram();
    };

    bassButton.text = "Add Bass Note";
    bassButton.mode = GadgetButton::Mode::toggle;
    bassButton.onClick = [this] {
        toggleBassNote();
        // The press toggled the button itself; the fingering decides whether it is lit.
        syncFromState();
    };

    libraryButton.text = "Add to Library";
    libraryButton.onClick = [this] { addToLibrary(); };

    // The entry's text is parsed into a new fingering that replaces the current one whole, bass
    // note included. Later edits in the window leave the entry as it was.
    libraryWidget.onItemSelected = [this] (MrqLibraryState::ItemList::Item item) {
        state.setFingering (item.getFingering());
    };

    // Notices come only for changes, so the state as it stands now has to be read once by hand.
    syncFromState();
    listenedTree = state.getTree();
    listenedTree.addListener (this);

    logo = juce::ImageCache::getFromMemory (embedded::resources::mrq_logo_png, (int) embedded::resources::mrq_logo_pngSize);
    background = juce::ImageCache::getFromMemory (embedded::resources::mrq_background_jpg,
                                                  (int) embedded::resources::mrq_background_jpgSize);
    body.setBackgroundImage (&background);
    afterResized();
}

MrqGadget::~MrqGadget()
{
    listenedTree.removeListener (this);
    // The body was given the address of a member image, and members are destroyed before the base
    // class. The pointer is withdrawn while the image still exists.
    body.setBackgroundImage (nullptr);
}

void MrqGadget::syncFromState()
{
    bassButton.setPressed (state.getFingering().getBassNote().has_value());
}

void MrqGadget::toggleBassNote()
{
    // A local copy is edited, so the state sees one complete change when setFingering writes it
    // back.
    auto fingering = state.getFingering();
    if (fingering.getBassNote().has_value())
        fingering.removeBassNote();
    else
        fingering.setBassNote (MrqFretboardAnalyzer (state).deduceBassNote());
    state.setFingering (fingering);
}

void MrqGadget::addToLibrary()
{
    const auto fingering = state.getFingering();
    MrqLibraryState::ItemList::Item item;
    // The name is set before the entry joins the list: the filter tabs read the names as soon as a
    // child is added, and would find this one without its letter.
    item.setStoreName (utilsCreateUniqueName (fingering.getChordName()));
    item.setFingering (fingering);
    library.getOrCreateItemList().addItem (item);
}

juce::String MrqGadget::utilsCreateUniqueName (const juce::String& name)
{
    // A number already at the end is taken off first, so a copy of "Am (2)" continues the "Am"
    // series instead of starting "Am (2) (1)". A bracket holding anything but digits stays part of
    // the name.
    auto base = name;
    const auto open = name.lastIndexOf (" (");
    if (open >= 0 && name.endsWith (")") && readCount (name.substring (open + 2, name.length() - 1)).has_value())
        base = name.substring (0, open);

    // With "Am" and "Am (3)" stored, exact is true and highest is 3, which gives "Am (4)". With
    // only "Am" stored the result is "Am (1)", and with neither it is plain "Am". Gaps in the
    // numbering are not filled.
    bool exact = false;
    juce::int64 highest = 0;
    const auto list = library.getOrCreateItemList();
    for (int i = 0; i < list.size(); ++i)
    {
        const auto stored = list.getItem (i).getStoreName();
        exact = exact || stored == base;
        const auto prefix = base + " (";
        if (stored.startsWith (prefix) && stored.endsWith (")") && stored.length() > prefix.length())
            if (const auto n = readCount (stored.substring (prefix.length(), stored.length() - 1)))
                highest = std::max (highest, *n);
    }

    if (! exact && highest <= 0)
        return base;
    // A saturated count stays there rather than wrapping into a number already in use.
    const auto next = highest == std::numeric_limits<juce::int64>::max() ? highest : highest + 1;
    return base + " (" + juce::String (next) + ")";
}

void MrqGadget::paintOverlays (juce::Graphics& g)
{
    g.setColour (getOverlayColor());
    g.setFont (gfx::getFont (gfx::FontStyle::style25));
    // The heading follows the button and fills the lower 30 of the 40 pixels that afterResized
    // leaves above it.
    g.drawText ("LIBRARY", juce::Rectangle<int> (libraryButton.getX(), libraryButton.getY() - 30, 140, 30),
                juce::Justification::centredLeft, false);
}

void MrqGadget::paintBodyOverlays (juce::Graphics& g)
{
    if (! logo.isValid())
        return;
    g.setOpacity (1.0f);
    g.drawImageAt (logo, (body.getWidth() - logo.getWidth()) / 2, 20);
}

// Each control takes its place from one set before it, so the order of these calls matters. Only
// the library list hangs from the bottom: 210 is its height of 200 and a margin of 10.
void MrqGadget::afterResized()
{
    const auto c = getBodyClientArea().toNearestInt();
    editor.setBounds (c.getX() + 20, c.getY() + 50, editor.calcWidth(), editor.calcHeight());
    const auto column = editor.getRight() + 20;
    insertButton.setBounds (column, editor.getY() + 20, 140, 100);
    sizeWidget.setBounds (column, insertButton.getBottom() + 20, 140, 30);
    bassButton.setBounds (column, sizeWidget.getBottom() + 20, 140, 30);
    libraryButton.setBounds (column, bassButton.getBottom() + 40, 140, 30);
    libraryWidget.setBounds (column, c.getY() + c.getHeight() - 210, 140, 200);
}

void MrqGadget::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // ValueTree's == compares the shared node, not the contents, so a different handle to the same
    // tree matches while changes in other nodes are passed over.
    if (tree == state.getTree() && property == MrqState::fingering)
        syncFromState();
}
} // namespace mrq
