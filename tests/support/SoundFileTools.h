#pragma once

#include <juce_core/juce_core.h>

namespace quill::test
{
// Runs a program and returns what it printed on its standard output, trimmed; warnings on
// the error stream are not its answer. "failed: ..." when it did not end with 0.
juce::String runForOutput (const juce::StringArray& args);

// What soxi reports of a sound file for one option ("-t" type, "-r" rate, "-c" channels,
// "-b" bits per sample).
juce::String soxInfo (const juce::File& file, const char* option);
} // namespace quill::test
