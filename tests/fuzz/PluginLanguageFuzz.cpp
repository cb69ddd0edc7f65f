#include "FuzzTarget.h"

#include "standin/plugin-language/PlgFileReader.h"
#include "standin/plugin-language/ScriptHost.h"

// A score-side script as the stand-in host loads it, with its "Run" called, under a step
// budget that turns an endless loop into an error.
QUILL_FUZZ_TARGET (pluginLanguage)
{
    juce::MemoryBlock bytes (data, size);
    juce::String text, error;
    if (! standin::PlgFileReader::decode (bytes, text, error))
        return;

    const auto root = quill::fuzz::scratchFolder().getChildFile ("standin");
    standin::ScriptHostSettings settings;
    settings.userFolder = root.getChildFile ("User");
    settings.applicationDataFolder = root.getChildFile ("AppData");
    settings.maxStepsPerRun = 20000;
    settings.maxCallDepth = 40;

    standin::ScriptHost host (settings);
    if (! host.loadPlugin ("Fuzz", text).isEmpty())
        return;

    host.call ("Fuzz", "Run", { juce::var (1), juce::var ("a") });
}
