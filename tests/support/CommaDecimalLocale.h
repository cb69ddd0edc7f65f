#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// Switches the process's number format to a comma-decimal locale (German, compiled into a
// temporary folder) for its lifetime.
class CommaDecimalLocale
{
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();

    CommaDecimalLocale (const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator= (const CommaDecimalLocale&) = delete;

    bool isActive() const { return active; }

private:
    juce::TemporaryFile folder;
    juce::String previous;
    bool active = false;
};
} // namespace quill::test
