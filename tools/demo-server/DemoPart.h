#pragma once
// One part of the demo world (the users, the wallet, the invitations, ...): its seed records and the routes of the
// calls it answers. Every call of every part runs under the world's one call lock, so a handler reads, changes and
// writes the world whole; who may make a call is the rule of its route, checked under the same lock before the
// handler runs. Every route states that rule (Access, ApiServer.h: there is no default), and a handler that answers
// from a viewer's side takes him from the token (callerId), never from an id the call names. A part lives as long as
// its routes, that is as long as the server. Handlers run on the server's threads.

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "ApiServer.h"
#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

// The refusal of a call without a known token, and of a call acting for someone else.
ApiReply refuseToken();
ApiReply refuseAction();

class DemoPart : public std::enable_shared_from_this<DemoPart> {
 public:
  explicit DemoPart(WorldStore& world) : world_(world) {}
  virtual ~DemoPart() = default;
  DemoPart(const DemoPart&) = delete;
  DemoPart& operator=(const DemoPart&) = delete;

  // Puts the part's records into the world; called once, before the routes.
  virtual void seed() {}
  virtual void addRoutes(ApiServer& api) = 0;

 protected:
  using Json = nlohmann::json;

  template <class Part>
  void route(ApiServer& api, const char* service, const char* method,
             ApiReply (Part::*handler)(const Json& params, const ApiRequest& request), Access access) {
    auto self = std::static_pointer_cast<Part>(shared_from_this());
    api.on(service, method, access, [self, handler, access](const ApiRequest& request) {
      std::lock_guard lock(self->world_.callMutex());
      self->passTime();
      if (auto refused = self->check(access, request)) return *refused;
      return self->withinSchema([&] { return (self.get()->*handler)(request.params(), request); });
    });
  }
  template <class Part>
  void route(ApiServer& api, const char* service, const char* method, ApiReply (Part::*handler)(const Json& params),
             Access access) {
    auto self = std::static_pointer_cast<Part>(shared_from_this());
    api.on(service, method, access, [self, handler, access](const ApiRequest& request) {
      std::lock_guard lock(self->world_.callMutex());
      self->passTime();
      if (auto refused = self->check(access, request)) return *refused;
      return self->withinSchema([&] { return (self.get()->*handler)(request.params()); });
    });
  }

  // Puts every record of each listed kind of the JSON seed into the world, keyed by the member named beside it.
  void seedRecords(const char* seedJson, std::initializer_list<std::pair<const char*, const char*>> kindsAndKeys);
  std::string newId(const char* prefix) { return world_.newId(prefix); }
  // The logged-in user the call comes from, by its token; null when none.
  Json caller(const ApiRequest& request) const;
  // The caller's user id, "" when the call carries no known token.
  std::string callerId(const ApiRequest& request) const;

  WorldStore& world_;

 private:
  // Runs the handler with the world's journal open: when a write of the call would leave a record outside its kind's
  // schema, every write of the call is undone and the call refused (kOutsideSchema), whatever the handler answered.
  ApiReply withinSchema(const std::function<ApiReply()>& handler);
  std::optional<ApiReply> check(const Access& access, const ApiRequest& request) const;
  // What the clock moved since the last call: the meetings whose end passed end (closeMeetingsPastTheirEnd) and the
  // speaker salons whose check-in closed are counted on their people's profiles (tallySalonsPastTheirEnd), before the
  // call reads the world, so that every reader finds them ended alike; the codes' records that can no longer be used
  // go (dropSpentCodes).
  void passTime();
};

// Makes the part (with what else it is made of besides the world), seeds it and registers its routes.
template <class Part, class... With>
void addPart(ApiServer& api, WorldStore& world, With&... with) {
  auto part = std::make_shared<Part>(world, with...);
  part->seed();
  part->addRoutes(api);
}

}  // namespace demo
