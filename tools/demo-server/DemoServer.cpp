#include "DemoServer.h"

#include <nlohmann/json.hpp>

#include "DemoAccounts.h"
#include "DemoFinding.h"
#include "DemoInvitations.h"
#include "DemoPlaces.h"
#include "DemoPublisher.h"
#include "DemoRequirements.h"
#include "DemoShell.h"

namespace demo {

DemoServer::DemoServer() : world_(WorldStore::seeded()) { addHandlers(); }

DemoServer::~DemoServer() { stop(); }

bool DemoServer::start() { return api_.start(); }
void DemoServer::stop() { api_.stop(); }

void DemoServer::addHandlers() {
  api_.enableUploads();
  api_.on("versionService", "getVersion", [this](const ApiRequest&) {
    auto versions = world_->records("version");
    return ApiReply::success(versions.empty() ? nlohmann::json() : versions.back());
  });
  addAccountHandlers(api_, *world_);
  addInvitationHandlers(api_, *world_);
  addRequirementHandlers(api_, *world_);
  addPlaceHandlers(api_, *world_);
  addFindingHandlers(api_, *world_);
  // Last: its token checks wrap the handlers registered before it.
  addPublisherWorld(api_, *world_);
  addShellHandlers(api_, *world_);
}

}  // namespace demo
