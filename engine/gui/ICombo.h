#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace gui
{
class ComboOption;

// The drop-down as its list and rows see it.
class ICombo
{
public:
    virtual void setSelectedId (juce::String id) = 0;
    virtual std::vector<std::unique_ptr<ComboOption>>& getOptions() = 0;
    virtual void closePopUp() = 0;

protected:
    ~ICombo() = default; // never deleted through this interface
};
} // namespace gui
