/*
 * Draws the library's filter tabs and keeps them in step with the library tree. A click only
 * writes the filter letter; the tree's change notice then runs syncFromState, which decides which
 * tab is lit and which are dim. Adding or removing an entry leads to the same refresh, while
 * hovering stays within the tab. The tabs have to be built before the first sync, which walks over
 * them.
 */
#include "products/mrq/MrqLibraryFilterTabBar.h"

#include "engine/gfx/Shapes.h"
#include "products/mrq/MrqConstants.h"

namespace mrq
{
const juce::StringArray MrqLibraryFilterTabBar::letters { "", "C", "D", "E", "F", "G", "A", "B" };

void MrqLibraryFilterTabBar::Tab::paint (juce::Graphics& g)
{
    auto text = juce::Colours::white;
    auto face = juce::Colour (0xff666666);
    // A tab without entries does not brighten under the mouse, since hovering is tested only when
    // it has some.
    if (! hasItems)
    {
        text = juce::Colour (0xff333333);
        face = juce::Colour (0xff111111);
    }
    else if (hovered)
    {
        text = text.brighter (0.5f);
        face = face.brighter (0.5f);
    }
    // Tested last and separately, so it overrides the colours above: a chosen tab looks chosen
    // even without entries.
    if (selected)
    {
        text = juce::Colour (0xff333333);
        face = MrqConstants::kOverlayColor;
    }

    const auto bounds = getLocalBounds().toFloat();
    g.setColour (face);
    gfx::fillRoundedRect (g, bounds, 3.0f, true, false, true, false);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, bounds, 3.0f, 1.0f, true, false, true, false);
    g.setColour (text);
    g.drawText (letter.isEmpty() ? "All" : letter, getLocalBounds(), juce::Justification::centred, false);
}

void MrqLibraryFilterTabBar::Tab::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void MrqLibraryFilterTabBar::Tab::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void MrqLibraryFilterTabBar::Tab::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

MrqLibraryFilterTabBar::MrqLibraryFilterTabBar (MrqLibraryState libraryToShare) : library (std::move (libraryToShare))
{
    // Made first, so the lookups that follow find a list instead of adding one while they read.
    library.getOrCreateItemList();
    buildTabs();
    syncFromState();
    listenedTree = library.getTree();
    listenedTree.addListener (this);
}

MrqLibraryFilterTabBar::~MrqLibraryFilterTabBar()
{
    listenedTree.removeListener (this);
}

void MrqLibraryFilterTabBar::buildTabs()
{
    // A destroyed component leaves its parent, so a rebuild keeps no old tabs as children.
    tabs.clear();
    for (const auto& letter : letters)
    {
        auto tab = std::make_unique<Tab> (letter);
        tab->onClick = [this, letter] { library.setFilterLetter (letter); };
        addAndMakeVisible (*tab);
        tabs.push_back (std::move (tab));
    }
    // Tabs rebuilt after the bar has its size get their bounds here, without waiting for the next
    // resize.
    resized();
}

bool MrqLibraryFilterTabBar::filterLetterHasItems (const juce::String& letter)
{
    const auto items = library.getOrCreateItemList();
    for (int i = 0; i < items.size(); ++i)
        if (items.getItem (i).getStoreName().startsWith (letter))
            return true;
    return false;
}

void MrqLibraryFilterTabBar::syncFromState()
{
    const auto filter = library.getFilterLetter();
    for (auto& tab : tabs)
    {
        tab->selected = tab->getLetter() == filter;
        tab->hasItems = filterLetterHasItems (tab->getLetter());
        tab->repaint();
    }
    repaint();
}

void MrqLibraryFilterTabBar::resized()
{
    // Whole pixels only: at a height of 203 the eight tabs get 25 each, and 3 pixels stay free at
    // the bottom.
    const auto tabHeight = getHeight() / (int) letters.size();
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->setBounds (0, (int) i * tabHeight, getWidth(), tabHeight);
}

void MrqLibraryFilterTabBar::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == library.getTree() && property == MrqLibraryState::filterLetter)
        syncFromState();
}

void MrqLibraryFilterTabBar::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // Notices arrive for the whole subtree. Adding the list itself has the library tree as parent
    // and is passed over.
    if (parent.hasType (MrqLibraryState::ItemList::type))
        syncFromState();
}

void MrqLibraryFilterTabBar::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    // The entry has already left the tree when this notice comes, so the recount dims the tab of a
    // letter that lost its last one.
    if (parent.hasType (MrqLibraryState::ItemList::type))
        syncFromState();
}
} // namespace mrq
