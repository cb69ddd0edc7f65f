/*
 * Gives typed read access to a staff bar record's numbers, straight from the tree.
 */
#include "products/nox/model/StaffBar.h"

namespace nox
{
const juce::Identifier StaffBar::STAFFBAR ("STAFFBAR");
const juce::Identifier StaffBar::barId ("barId");
const juce::Identifier StaffBar::staffId ("staffId");
const juce::Identifier StaffBar::length ("length");
const juce::Identifier StaffBar::globalPos ("globalPos");

StaffBar::StaffBar (juce::ValueTree t)
    : tree (std::move (t))
{
}

int StaffBar::getBarId() const { return tree[barId]; }
int StaffBar::getStaffId() const { return tree[staffId]; }
int StaffBar::getGlobalPos() const { return tree[globalPos]; }

void StaffBar::clear()
{
    // Only child trees go. The bar's id, staff, length and start are properties and stay, so the
    // record can still be found by its barId.
    tree.removeAllChildren (nullptr);
}
} // namespace nox
