/*
 * Edits a staff's names and mirrors its style overrides, with the staff's tree as the shared
 * state. syncFromState copies the tree into the fields, and the tree listener runs it again on
 * relevant changes, including those the panel makes itself. For that reason the submit path copies
 * field texts before it writes. submitAndClose stores the names, applies the style, sends the
 * action built from the staff and then closes.
 */
#include "products/nox/editor/TrackPropsPanel.h"

#include "engine/product/IProductActionSender.h"
#include "engine/gfx/FontTable.h"
#include "engine/gfx/Shapes.h"
#include "products/nox/core/INoxara.h"
#include "products/nox/core/actions/DataStr.h"
#include "products/nox/core/actions/SetTrackProps.h"
#include "products/nox/core/actions/StaffDataStrs.h"
#include "products/nox/model/StaffMetaData.h"
#include "products/nox/model/TrackStyleOverrides.h"

namespace nox
{
TrackPropsPanel::TrackPropsPanel (Staff s, INoxara& n, TrackStyleSvc& st) : noxara (n), styles (st), staff (std::move (s))
{
    syncFromState();

    // Only the two name fields become child components; the colour and initials fields just hold
    // text.
    for (auto* field : { &nameEditor, &shortNameEditor })
    {
        field->setFont (gfx::getFont (gfx::FontStyle::style14));
        field->onReturnKey = [this] { submitAndClose(); };
        addAndMakeVisible (*field);
    }

    staff.tree.addListener (this);
}

TrackPropsPanel::~TrackPropsPanel()
{
    staff.tree.removeListener (this);
}

void TrackPropsPanel::syncFromState()
{
    // Each field shows the start of its text: a name longer than the field is cut at its end.
    for (auto [field, key] : { std::pair { &nameEditor, Staff::name }, std::pair { &shortNameEditor, Staff::shortName } })
    {
        // The false argument keeps the fill from being announced as a text change.
        field->setText (staff.tree[key].toString(), false);
        field->moveCaretToTop (false);
    }

    // Cleared first, so that an override that has been removed leaves an empty field and not its
    // old text.
    syncedColour = {};
    syncedInitials = {};

    if (const auto meta = staff.findStaffMetaData())
    {
        if (const auto overrides = StaffMetaData (*meta).findTrackStyleOverrides())
        {
            const auto& tree = overrides->tree;
            // The test keeps a missing colour as empty text instead of a parsed default. The
            // display form drops the alpha: a stored 80ff0000 shows as FF0000, which is why
            // unchanged text must not be written back.
            if (tree.hasProperty (TrackStyleOverrides::backgroundColor))
                syncedColour = juce::Colour::fromString (tree[TrackStyleOverrides::backgroundColor].toString())
                                   .toDisplayString (false);
            syncedInitials = tree[TrackStyleOverrides::initials].toString();
        }
    }

    colourEditor.setText (syncedColour, false);
    initialsEditor.setText (syncedInitials, false);
    repaint();
}

void TrackPropsPanel::submitAndClose()
{
    // Both texts are taken before either is written: each write re-fills the fields from the
    // staff, which would otherwise put the old short name back before it is stored.
    const auto name = nameEditor.getText();
    const auto shortName = shortNameEditor.getText();
    // The null undo manager keeps these writes out of any undo history.
    staff.tree.setProperty (Staff::name, name, nullptr);
    staff.tree.setProperty (Staff::shortName, shortName, nullptr);

    // Must come before the request, whose data string is built from the staff as it stands at that
    // point.
    applyStyleFromEditors();

    actions::SetTrackProps request;
    actions::setArgWithDataStr (request, actions::buildSetTrackPropsDataStr (staff));
    noxara.getProductActionSender().sendAction (request, false);

    // Components such as TrackNameLabel read the name from the tree only while painting and do not
    // listen to it, so the enclosing components are redrawn here.
    for (auto* ancestor = getParentComponent(); ancestor != nullptr; ancestor = ancestor->getParentComponent())
        ancestor->repaint();

    if (onClose)
        onClose();
}

void TrackPropsPanel::applyStyleFromEditors()
{
    // Taken first: creating the metadata re-fills the fields from the staff.
    const auto colourText = colourEditor.getText();
    const auto initialsText = initialsEditor.getText();
    // Compared before any write, because a sync would replace the synced texts as well as the
    // fields.
    const bool colourEdited = colourText != syncedColour;
    const bool initialsEdited = initialsText != syncedInitials;

    // Creates the metadata and the overrides node even when neither text was edited.
    auto overrides = StaffMetaData (staff.getOrCreateStaffMetaData()).getOrCreateTrackStyleOverrides();

    if (colourEdited)
    {
        // Blank text removes the override. Six digits get an opaque alpha in front, so 00ff00 is
        // stored as ff00ff00; eight digits keep their own alpha.
        const auto c = colourText.trim();
        if (c.isEmpty())
            overrides.tree.removeProperty (TrackStyleOverrides::backgroundColor, nullptr);
        else
            overrides.tree.setProperty (TrackStyleOverrides::backgroundColor,
                                        juce::Colour::fromString (c.length() == 6 ? "ff" + c : c).toString(), nullptr);
    }

    if (initialsEdited)
    {
        // Works on the copy taken at the top: writing the colour has just run syncFromState, which
        // refilled the initials field too.
        const auto i = initialsText.trim();
        if (i.isEmpty())
            overrides.tree.removeProperty (TrackStyleOverrides::initials, nullptr);
        else
            overrides.tree.setProperty (TrackStyleOverrides::initials, i, nullptr);
    }
}

void TrackPropsPanel::resized()
{
    // The name field covers y 4 to 24 and the short name field 50 to 70; paint puts its caption in
    // the strip from 30 to 50 between them, so these numbers must change together.
    nameEditor.setBounds (8, 4, getWidth() - 20, 20);
    shortNameEditor.setBounds (10, 50, getWidth() - 20, 20);
}

void TrackPropsPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff666666));
    gfx::fillRoundedRect (g, getLocalBounds().toFloat(), 3.0f, false, false, true, true);
    g.setColour (juce::Colours::white);
    g.setFont (gfx::getFont (gfx::FontStyle::style14));
    // The last argument lets the caption be squeezed to half its width before it is cut.
    g.drawFittedText ("Short Name:", juce::Rectangle<int> (10, 30, getWidth() - 20, 20), juce::Justification::centredLeft, 1, 0.5f);
}

// The tree is not checked, since staff and override properties arrive through the same listener.
void TrackPropsPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == Staff::name || property == Staff::shortName || property == TrackStyleOverrides::backgroundColor
        || property == TrackStyleOverrides::initials || property == TrackStyleOverrides::iconId)
        syncFromState();
}

// Properties already set on a node when it is attached cause no property change, so its arrival
// needs a sync of its own.
void TrackPropsPanel::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (TrackStyleOverrides::TRACK_STYLE_OVERRIDES))
        syncFromState();
}

// Empties the mirrored fields once their overrides are gone.
void TrackPropsPanel::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (TrackStyleOverrides::TRACK_STYLE_OVERRIDES))
        syncFromState();
}
} // namespace nox
