/*
 * Implements the steps every DemoPart route runs in order: passTime applies what the clock moved,
 * check enforces the route's Access rule against the caller found by token, and withinSchema runs
 * the handler with the world's journal open. caller and callerId turn the x_access_token header
 * into the user record and its id.
 */
#include "DemoPart.h"

#include "DemoInvitationWorld.h"
#include "DemoSalons.h"
#include "DemoSchema.h"
#include "DemoUsers.h"

namespace demo {

using Json = nlohmann::json;

ApiReply refuseToken() { return refuse("TOKEN_INVALID", "登录已失效"); }
ApiReply refuseAction() { return refuse("NO_PERMISSION", "无权操作"); }

void DemoPart::seedRecords(const char* seedJson,
                           std::initializer_list<std::pair<const char*, const char*>> kindsAndKeys) {
  // Each record is put under its kind, keyed by the member named beside that kind.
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
    // The journal is closed before rethrowing, so a throwing handler does not leave it open for
    // the next call.
    world_.closeJournal();
    throw;
  }
  const SchemaRefusal refusal = world_.closeJournal();
  if (refusal.fault.empty()) return reply;
  // The user reads what is allowed in his page's words, never the member's wire name.
  return refuse(kOutsideSchema, refusal.words.empty() ? kOutsideSchemaMessage : refusal.words);
}

Json DemoPart::caller(const ApiRequest& request) const {
  const std::string token = request.header("x_access_token");
  // A call without the header is anonymous without looking up the users.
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
    // With access.inside, the key is read one level down: inside "order", key "userId" and params
    // {"order":{"userId":"u-1"}} pass only for caller u-1.
    const Json scope =
        access.inside ? (params.is_object() ? params.value(access.inside, Json::object()) : Json()) : params;
    if (text(scope, access.key) != me) return refuseAction();
  }
  return std::nullopt;
}

void DemoPart::passTime() {
  closeMeetingsPastTheirEnd(world_);
  dropSpentCodes(world_);
  tallySalonsPastTheirEnd(world_);
}

}  // namespace demo
