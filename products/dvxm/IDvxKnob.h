#pragma once

#include <juce_core/juce_core.h>

namespace dvxm
{
// What the dial's face asks the dial: how many positions it has, what each one reads and
// which one marks the key the passage is in now.
class IDvxKnob
{
public:
    virtual int getNumOptions() const = 0;
    virtual juce::String getOptionLabel (int option) const = 0;
    virtual bool optionIsSourceKey (int option) const = 0;

protected:
    ~IDvxKnob() = default; // never deleted through this interface
};
} // namespace dvxm
