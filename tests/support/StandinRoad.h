#pragma once

#include <juce_core/juce_core.h>

class WebSocketManager;

namespace standin
{
class HostServer;
class StandinHost;
} // namespace standin

namespace quill::test
{
// The road in one process: the stand-in host answers invocations on its server (started on an
// ephemeral port) and the kernel's host link talks to that port, keeping its credentials in
// memory and its alerts in the given list.
void connectToStandin (WebSocketManager& manager, standin::StandinHost& host, standin::HostServer& server,
                       juce::StringArray& alerts);
} // namespace quill::test
