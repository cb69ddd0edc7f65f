#pragma once

#include "products/nox/model/IStaffBar.h"

#include <juce_data_structures/juce_data_structures.h>

namespace nox
{
// That a staff has content in a bar, with the bar's length and start as they were when the
// record was made. A handle on a STAFFBAR tree; copies share it.
class StaffBar : public IStaffBar
{
public:
    static const juce::Identifier STAFFBAR;
    static const juce::Identifier barId;
    static const juce::Identifier staffId;
    static const juce::Identifier length;
    static const juce::Identifier globalPos;

    explicit StaffBar (juce::ValueTree tree);

    // Each 0 when missing.
    int getBarId() const override;
    int getStaffId() const override;
    int getGlobalPos() const override;

    void clear();

    juce::ValueTree tree;
};
} // namespace nox
