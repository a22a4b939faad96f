#pragma once
// The demo server's routes as the tests that walk all of them call them: a row for every route (its rule and a sample
// of its parameters) and one call as the client sends it, straight to the server's router. Main thread.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "ApiServer.h"
#include "WorldStore.h"

namespace demo_routes_test {

struct RouteRow {
  const char* rule;  // "anyone", "login", or "acts KEY" ("acts OBJECT.KEY" inside an object)
  // The call's parameters, each id one the route reads (the caller added under an "acts" rule's key); for a plain
  // path, the path asked. "{NAME}" stands for a value the walk of every route makes before it walks (a code sent, a
  // picture kept, a day ahead).
  const char* sample;
  // For a plain path, the form fields posted (a JSON object of texts; "file" the content of an upload's file part),
  // "{NAME}" as in the sample.
  const char* fields = "{}";
  // For the test of the rules, where its owner's call with the sample's ids blanked would meet a handler's refusal
  // that reads as the gate's: the parameters it calls with instead; null for none.
  const char* ruleSample = nullptr;
};

// Every route of the demo server, by nameOf. The samples name nothing that exists where an owner's call would change
// the world beyond his own records, so that one world serves a whole walk.
const std::map<std::string, RouteRow>& routeTable();

// The record a route writes from its parameters: its kind as the schema names it (demo::schemaOf), the object of the
// parameters that carries its members ("" for the call's own), and the parameters that carry a member under another
// name (member -> parameter).
struct WrittenKind {
  const char* kind;
  const char* scope = "";
  std::map<std::string, std::string> wireNames{};
};
// The routes that write a record of the world from their parameters, by nameOf.
const std::map<std::string, WrittenKind>& writtenKinds();

// The routes no caller of the demo world can make succeed with content (succeedsWithContent), each with why; every
// other route must, for some caller of the walk of every route.
const std::map<std::string, std::string>& routesWithoutData();

// "service/method", or the plain path.
std::string nameOf(const demo::Route& route);

struct RouteReply {
  nlohmann::json json;  // null when the reply is no JSON (a file)
  std::string body;
  int status = 0;
};
// One request as the client sends it, with the token given ("" for none); a request that fails the server fails the
// test. A plain path is asked as `route.path`, posting the members of `params` as its form fields, the member "file"
// as the file part of an upload.
RouteReply callRoute(demo::ApiServer& api, const demo::Route& route, const nlohmann::json& params,
                     const std::string& token);
// The call of "/api.do" by its service and method.
RouteReply callNamed(demo::ApiServer& api, const std::string& service, const std::string& method,
                     const nlohmann::json& params, const std::string& token);

// Whether the reply is a success with something in it: a call's code "SUCCESS" with a result that is not empty (a
// list with rows, a text other than "", "0" and "false", an object or a list with members), or a bare success (no
// result at all) where `bareCounts`; a plain path's status 200 with a body.
bool succeedsWithContent(const RouteReply& reply, bool bareCounts);
// Whether the reply is a call's code "SUCCESS" with no result at all: an action's bare success.
bool bareSuccess(const RouteReply& reply);

// The fields signed as a payment provider signs its notice with the key: "sign", the lowercase hex HMAC-SHA256 of
// every other field but "sign_type", by name, written "name=value" and joined by "&".
nlohmann::json signedNotice(nlohmann::json fields, const std::string& key);

// Plants a fault for a walk's own test: the "/api.do" route (its rule `access`) runs its own handler, then `after`
// with the request and the caller's user record (null for none). False when the route is not served.
bool plantAfter(demo::ApiServer& api, demo::WorldStore& world, const char* service, const char* method,
                demo::Access access, std::function<void(const nlohmann::json& caller)> after);

// Plants a fault for a walk's own test: the "/api.do" route (its rule `access`) runs its own handler, then `after` with
// the request and the reply. False when the route is not served.
bool plantAfterCall(demo::ApiServer& api, const char* service, const char* method, demo::Access access,
                    std::function<void(const demo::ApiRequest& request, const demo::ApiReply& reply)> after);

// Names the user where the route's rule looks for the caller (nothing for the other rules).
void nameCaller(const demo::Route& route, nlohmann::json& params, const std::string& userId);

}  // namespace demo_routes_test
