#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

// A fuzz target: a function over bytes that feeds one reader of outside input and checks
// what must hold whatever the bytes are. The same functions are run by libFuzzer (built by
// tools/fuzz.sh) and replayed over their committed corpus by the test suite.
namespace quill::fuzz
{
using Function = void (*) (const std::uint8_t* data, std::size_t size);

struct Target
{
    const char* name;
    Function run;
};

// Adds a target to the table; the QUILL_FUZZ_TARGET macro makes one per target.
struct Registration
{
    Registration (const char* name, Function run);
};

// Null when no target has that name.
const Target* findTarget (std::string_view name);

// Ends the process when a property that must hold does not: a finding for the fuzzer, a
// failure for the test that replays the corpus.
void require (bool condition, const char* what);

// The first byte picks one of several modes; the rest is the input.
struct ModeAndInput
{
    int mode = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};
ModeAndInput splitMode (const std::uint8_t* data, std::size_t size, int numModes);

// The bytes as text, the way the host link makes text of what it receives.
juce::String asText (const std::uint8_t* data, std::size_t size);

// A folder of this process's own for targets that read files.
juce::File scratchFolder();
} // namespace quill::fuzz

#define QUILL_FUZZ_TARGET(name)                                                                   \
    static void quillFuzz_##name (const std::uint8_t* data, std::size_t size);                    \
    static const ::quill::fuzz::Registration quillFuzzRegistration_##name { #name, &quillFuzz_##name }; \
    static void quillFuzz_##name (const std::uint8_t* data, std::size_t size)
