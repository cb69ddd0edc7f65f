#include "engine/gfx/Fonts.h"

#include "EmbeddedResources.h"

#include <mutex>

namespace
{
// Holds the one typeface made from the embedded data. It is released with the framework's
// other shared objects when the program shuts the framework down, before static objects go,
// so nothing of it outlives the framework's leak checks.
class DisplayFace : private juce::DeletedAtShutdown
{
public:
    static juce::Typeface::Ptr get()
    {
        const std::scoped_lock lock (getMutex());
        if (instance == nullptr)
            instance = new DisplayFace();
        return instance->typeface;
    }

    ~DisplayFace() override
    {
        const std::scoped_lock lock (getMutex());
        instance = nullptr;
    }

private:
    DisplayFace()
        : typeface (juce::Typeface::createSystemTypefaceFor (embedded::resources::DisplayFace_ttf,
                                                             embedded::resources::DisplayFace_ttfSize))
    {
    }

    static std::mutex& getMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static inline DisplayFace* instance = nullptr;
    juce::Typeface::Ptr typeface;
};
} // namespace

juce::Font Fonts::getRoundsBlack()
{
    return juce::Font (DisplayFace::get());
}
