// The libFuzzer entry of one fuzz target, chosen when the program is built.
#include "../FuzzTarget.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Targets that read files find them under a HOME of their own.
    const auto home = quill::fuzz::scratchFolder().getChildFile ("home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    juce::MessageManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto* target = quill::fuzz::findTarget (QUILL_FUZZ_TARGET_NAME);
    if (target == nullptr)
        std::abort();
    target->run (data, size);
    return 0;
}
