#include "support/StandinRoad.h"

#include "engine/comm/web-socket/WebSocketManager.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "standin/host/StandinHost.h"
#include "standin/server/HostServer.h"

#include <gtest/gtest.h>

namespace quill::test
{
void connectToStandin (WebSocketManager& manager, standin::StandinHost& host, standin::HostServer& server,
                       juce::StringArray& alerts)
{
    host.serveInvocations (server);
    EXPECT_TRUE (server.start (0));

    // Port 0 lets the system choose, so the real number is known only after start().
    manager.setPortForTesting (server.getPort());
    manager.setCredentialStore (std::make_shared<platform::MemoryCredentialStore>());
    // The lambda keeps a reference: `alerts` must outlive its use by the manager.
    manager.setAlertFunction ([&alerts] (juce::String text) { alerts.add (text); });
}
} // namespace quill::test
