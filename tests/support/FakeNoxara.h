#pragma once

#include "products/nox/core/INoxara.h"
#include "products/nox/core/NoxPreferences.h"
#include "products/nox/model/Transport.h"

namespace quill::test
{
// The main tool as its editors and codecs see it, with a transport and a preferences tree of
// its own; saving the preferences is only counted.
class FakeNoxara : public nox::INoxara
{
public:
    nox::Transport& getTransport() override { return transport; }
    nox::preferences::NoxPreferences& getPreferences() override { return preferences; }
    void savePreferences() override { ++preferencesSaves; }

    nox::Transport transport;
    nox::preferences::NoxPreferences preferences {
        juce::ValueTree (nox::preferences::NoxPreferences::NOX_PREFERENCES)
    };
    int preferencesSaves = 0;
};
} // namespace quill::test
