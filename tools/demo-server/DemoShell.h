#pragma once
// The demo server's part for the navigation shell: the version query ("versionService"). The unread-message count the
// tab container asks for at start is the message centre's (DemoMessages).

namespace demo {

class ApiServer;
class WorldStore;

void addShellHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
