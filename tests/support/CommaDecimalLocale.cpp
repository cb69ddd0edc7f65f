#include "support/CommaDecimalLocale.h"

#include <clocale>
#include <cstdlib>

namespace quill::test
{
namespace
{
constexpr const char* localeName = "de_DE.UTF-8";
}

CommaDecimalLocale::CommaDecimalLocale()
{
    const auto dir = folder.getFile();
    dir.createDirectory();

    // localedef builds the locale from the i18n sources of Debian's "locales" package, so the
    // system needs no generated German locale; LOCPATH makes the C library look there.
    juce::ChildProcess localedef;
    if (! localedef.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "UTF-8",
                                               dir.getChildFile (localeName).getFullPathName() }))
        return;
    localedef.waitForProcessToFinish (60000);

    ::setenv ("LOCPATH", dir.getFullPathName().toRawUTF8(), 1);
    previous = std::setlocale (LC_NUMERIC, nullptr);
    active = std::setlocale (LC_NUMERIC, localeName) != nullptr;
}

CommaDecimalLocale::~CommaDecimalLocale()
{
    if (active)
        std::setlocale (LC_NUMERIC, previous.toRawUTF8());
    ::unsetenv ("LOCPATH");
    folder.getFile().deleteRecursively();
}
} // namespace quill::test
