#pragma once
// The demo server's routes as the tests that walk all of them call them: a row for every route (its rule and a sample
// of its parameters) and one call as the client sends it, straight to the server's router. Main thread.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ApiServer.h"

namespace demo_routes_test {

struct RouteRow {
  const char* rule;  // "anyone", "login", or "acts KEY" ("acts OBJECT.KEY" inside an object)
  // The call's parameters, each id one the route reads (the caller added under an "acts" rule's key); for a plain
  // path, the path asked.
  const char* sample;
};

// Every route of the demo server, by nameOf. The samples name nothing that exists where an owner's call would change
// the world beyond his own records, so that one world serves a whole walk.
const std::map<std::string, RouteRow>& routeTable();

// "service/method", or the plain path.
std::string nameOf(const demo::Route& route);

struct RouteReply {
  nlohmann::json json;  // null when the reply is no JSON (a file)
  std::string body;
};
// One request as the client sends it, with the token given ("" for none); a request that fails the server fails the
// test. A plain path is asked as `route.path`.
RouteReply callRoute(demo::ApiServer& api, const demo::Route& route, const nlohmann::json& params,
                     const std::string& token);

// Names the user where the route's rule looks for the caller (nothing for the other rules).
void nameCaller(const demo::Route& route, nlohmann::json& params, const std::string& userId);

}  // namespace demo_routes_test
