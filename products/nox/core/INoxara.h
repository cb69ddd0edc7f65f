#pragma once

namespace nox
{
class Transport;
namespace preferences { class NoxPreferences; }

// The main tool as the parts built on its model see it: the key editor, its lanes, the tempo
// editor and the score codecs ask it for the model and for host requests instead of holding
// the product itself.
class INoxara
{
public:
    virtual ~INoxara() = default;

    // The main tool's transport (play status, play line and the play-line delay).
    virtual Transport& getTransport() = 0;

    // The main tool's preferences tree, and writing it to its file.
    virtual preferences::NoxPreferences& getPreferences() = 0;
    virtual void savePreferences() = 0;
};
} // namespace nox
