#pragma once
// The demo server's part for the navigation shell: the version query, and the unread-message count the tab container
// asks for at start, from a few seeded messages per user ("versionService", "messageService" / "getMessageListCount").

namespace demo {

class ApiServer;
class WorldStore;

void addShellHandlers(ApiServer& api, WorldStore& world);

}  // namespace demo
