#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace quill::test
{
// Compares two parsed JSON values member by member: objects by their keys in order, arrays
// element by element, numbers by value whatever their type (120 equals 120.0, but 97.35 does
// not equal the float's 97.34999847), void and null alike. On a mismatch the message names
// the path, e.g. "edit.bars[0].nodes[1].val: 100 != 99".
::testing::AssertionResult jsonMatches (const juce::var& actual, const juce::var& expected);

// The same against expected JSON text (parsed first).
::testing::AssertionResult jsonMatches (const juce::var& actual, const char* expectedJson);
} // namespace quill::test
