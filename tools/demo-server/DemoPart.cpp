#include "DemoPart.h"

#include "DemoInvitationWorld.h"
#include "DemoSchema.h"

namespace demo {

using Json = nlohmann::json;

ApiReply refuseToken() { return refuse("TOKEN_INVALID", "登录已失效"); }
ApiReply refuseAction() { return refuse("NO_PERMISSION", "无权操作"); }

void DemoPart::seedRecords(const char* seedJson,
                           std::initializer_list<std::pair<const char*, const char*>> kindsAndKeys) {
  const Json seed = Json::parse(seedJson);
  for (const auto& [kind, key] : kindsAndKeys) {
    for (const auto& record : seed[kind]) world_.put(kind, key, record);
  }
}

ApiReply DemoPart::withinSchema(const std::function<ApiReply()>& handler) {
  world_.openJournal();
  ApiReply reply;
  try {
    reply = handler();
  } catch (...) {
    world_.closeJournal();
    throw;
  }
  const std::string fault = world_.closeJournal();
  if (fault.empty()) return reply;
  // The message names the member at fault ("kind/id: member: why"), not the record or the reason's wording.
  const size_t from = fault.find(": "), to = from == std::string::npos ? from : fault.find(": ", from + 2);
  const std::string member = from == std::string::npos ? "" : fault.substr(from + 2, to - from - 2);
  return refuse(kOutsideSchema, std::string(kOutsideSchemaMessage) + (member.empty() ? "" : "（" + member + "）"));
}

Json DemoPart::caller(const ApiRequest& request) const {
  const std::string token = request.header("x_access_token");
  return token.empty() ? Json() : world_.find("users", "token", token);
}

std::string DemoPart::callerId(const ApiRequest& request) const {
  const Json me = caller(request);
  return me.is_object() ? me.value("userId", "") : "";
}

std::optional<ApiReply> DemoPart::check(const Access& access, const ApiRequest& request) const {
  if (access.kind == Access::Kind::Anyone) return std::nullopt;
  const std::string me = callerId(request);
  if (me.empty()) return refuseToken();
  if (access.kind == Access::Kind::ActsAs) {
    const Json& params = request.params();
    const Json scope =
        access.inside ? (params.is_object() ? params.value(access.inside, Json::object()) : Json()) : params;
    if (text(scope, access.key) != me) return refuseAction();
  }
  return std::nullopt;
}

void DemoPart::passTime() { closeMeetingsPastTheirEnd(world_); }

}  // namespace demo
