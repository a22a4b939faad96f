/*
 * Answers versionService.getVersion for any caller with the last stored version record, or JSON
 * null when the world holds none.
 */
#include "DemoShell.h"

#include <nlohmann/json.hpp>
#include <string>

#include "DemoPart.h"

namespace demo {

using Json = nlohmann::json;

namespace {

class Shell : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void addRoutes(ApiServer& api) override { route(api, "versionService", "getVersion", &Shell::version, kAnyone); }

 private:
  ApiReply version(const Json&) {
    auto versions = world_.records("version");
    // Only the last record counts; earlier ones are never read.
    return ApiReply::success(versions.empty() ? Json() : versions.back());
  }
};

}  // namespace

void addShellHandlers(ApiServer& api, WorldStore& world) { addPart<Shell>(api, world); }

}  // namespace demo
