#pragma once

#include "standin/plugin-language/NativeObject.h"

namespace standin
{
class ScriptHost;

// The host application as scripts see it, under the global name `Sibelius`: version,
// platform, user folders, text files and folders in the sandbox, message boxes (recorded), application
// launches (recorded, and handed to the launch hook) and the active score. The score model
// adds its own properties and methods to this object.
class HostApplicationObject : public NativeObject
{
public:
    explicit HostApplicationObject (ScriptHost& host);

    // The score scripts get as ActiveScore; null when no score is open.
    void setActiveScore (const ScriptValue& score) { activeScore = score; }
    const ScriptValue& getActiveScore() const { return activeScore; }

    bool acceptsUserProperties() const override { return false; }
    void releaseContents() override;

    // The file of a script's path inside the sandbox; otherwise the run fails and false.
    bool resolvePath (CallContext& context, const juce::String& what, const ScriptValue& path, juce::File& file);

private:
    void addFileMethods();

    ScriptHost& host;
    ScriptValue activeScore;
};
} // namespace standin
