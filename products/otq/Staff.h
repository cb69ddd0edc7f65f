#pragma once

#include "products/otq/StaffBar.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

namespace otq
{
// One selected staff with its bars. A handle: copies share the tree.
class Staff
{
public:
    static const juce::Identifier STAFF;
    static const juce::Identifier staffNum;
    static const juce::Identifier STAFF_BAR_LIST;
    static const juce::Identifier instrumentName;

    Staff();
    explicit Staff (juce::ValueTree tree);

    int getStaffNum() const;
    void setStaffNum (int number);

    // Created when missing.
    juce::ValueTree getStaffBarList();
    std::optional<juce::ValueTree> findStaffBarList() const;
    void addStaffBar (StaffBar bar);

    // The first staff bar with that number.
    std::optional<StaffBar> findStaffBar (int barNumber) const;

    // The staff bar with that number, or else a new one that is not part of the staff, so
    // whatever is added to it is lost.
    StaffBar getOrCreateStaffBar (int barNumber) const;

    // Every chord of the staff: bars in list order, each bar's chords in list order.
    std::vector<Chord> getAllChords();

    // Empties the note list of every staff bar.
    void clearNotes();

    juce::ValueTree tree;
};
} // namespace otq
