// Who may call each route of the demo server, read from the server's own table of routes and tried on every one:
// with no token, with a stranger's token acting for the owner, and with the owner's. Every registered route needs a
// row in the route table (DemoRouteCalls.cpp: its rule and a sample of its parameters), so a new route is not served
// before its rule is tried. And the lists that answer from a viewer's side answer for the caller the token names,
// whatever id the call names.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>

#include "ApiServer.h"
#include "core/DemoRouteCalls.h"
#include "core/DemoWorldReading.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;
using demo_routes_test::nameOf;
using demo_routes_test::routeTable;

constexpr const char* kOwner = "u-1003";  // 陈冉
constexpr const char* kOwnerPhone = "13800138003";
constexpr const char* kStrangerPhone = "13800138004";  // 王嘉
constexpr const char* kSalonMember = "u-1002";         // 周毅, who has a state on most of the city's salons
constexpr const char* kSalonMemberPhone = "13800138002";

// A route's rule as a row states it: "anyone", "login", or "acts KEY" ("acts OBJECT.KEY" inside an object).
std::string ruleOf(const demo::Access& access) {
  switch (access.kind) {
    case demo::Access::Kind::Anyone:
      return "anyone";
    case demo::Access::Kind::LoggedIn:
      return "login";
    case demo::Access::Kind::ActsAs:
      return std::string("acts ") + (access.inside ? std::string(access.inside) + "." : "") + access.key;
  }
  return "?";
}

class DemoRoutes : public testing_support::DemoServerTest {
 protected:
  // The sample as the owner's own call: the samples name the things of the demo users with which the walk of every
  // route reaches data, whose handlers refuse anyone else as the gate does; here each id names nothing ("none") and
  // a number is the owner's, so that a refusal of the owner can only be the gate's.
  static Json ownersOnly(Json sample) {
    auto blank = [](Json& scope) {
      for (auto& [key, value] : scope.items()) {
        if (value.is_string() && demo_routes_test::idLike(key)) value = "none";
        if (value.is_string() && demo_routes_test::phoneShaped(value.get<std::string>())) value = kOwnerPhone;
      }
    };
    if (!sample.is_object()) return sample;
    blank(sample);
    for (auto& [key, value] : sample.items()) {
      if (value.is_object()) blank(value);
    }
    return sample;
  }
  // The reply's JSON, or null when it is none (a file's reply).
  Json call(const demo::Route& route, const Json& params, const std::string& token) {
    return demo_routes_test::callRoute(server.api(), route, params, token).json;
  }
  Json call(const std::string& service, const std::string& method, const Json& params, const std::string& token) {
    return call(demo::Route{"/api.do", service, method, demo::kAnyone}, params, token);
  }
  // A list's rows as its reader gets them; the server's clock left out, since two calls may straddle a second.
  Json rows(const std::string& method, const Json& params, const std::string& token) {
    Json reply = call("inviteService", method, params, token);
    EXPECT_EQ(reply.value("code", ""), "SUCCESS") << method << ": " << reply.dump();
    Json list = reply["result"].value("list", Json::array());
    for (auto& row : list) row.erase("systemTime");
    return list;
  }
  // What a failure prints of a list: each row's invitation and the state it reads for its reader.
  static std::string states(const Json& list) {
    std::string out;
    for (const Json& row : list) {
      out += row.value("id", "?") + " " + row.value("status", "-") + " " +
             (row.contains("isOK") ? row["isOK"].dump() : "-") + "; ";
    }
    return out;
  }
  static bool refusedForToken(const Json& reply) {
    return reply.is_object() && reply.value("code", "") == "TOKEN_INVALID";
  }
  // The gate's own refusal of one acting for another (a handler's refusal of a call tells a reason of its own).
  static bool refusedAsAnother(const Json& reply) {
    return reply.is_object() && reply.value("code", "") == "NO_PERMISSION" && reply.value("msg", "") == "无权操作";
  }
};

TEST_F(DemoRoutes, EveryRouteStatesItsRuleAndHoldsIt) {
  const std::string owner = logIn(kOwnerPhone).token;
  const std::string stranger = logIn(kStrangerPhone).token;
  ASSERT_FALSE(owner.empty());
  ASSERT_FALSE(stranger.empty());
  std::set<std::string> walked;
  for (const demo::Route& route : server.api().routes()) {
    const std::string name = nameOf(route);
    SCOPED_TRACE(name);
    walked.insert(name);
    auto row = routeTable().find(name);
    if (row == routeTable().end()) {
      ADD_FAILURE() << name << " is served with the rule \"" << ruleOf(route.access)
                    << "\" but has no row in the route table: add one";
      continue;
    }
    EXPECT_EQ(ruleOf(route.access), row->second.rule);
    demo::Route asked = route;
    Json params;
    if (route.path == "/api.do") {
      params =
          row->second.ruleSample ? Json::parse(row->second.ruleSample) : ownersOnly(Json::parse(row->second.sample));
    } else {
      asked.path = row->second.sample;
    }
    // The call names the owner where its rule looks for the caller.
    demo_routes_test::nameCaller(route, params, kOwner);
    const Json anonymous = call(asked, params, "");
    const Json asStranger = call(asked, params, stranger);
    const Json asOwner = call(asked, params, owner);
    switch (route.access.kind) {
      case demo::Access::Kind::Anyone:
        EXPECT_FALSE(refusedForToken(anonymous)) << anonymous.dump();
        EXPECT_FALSE(refusedAsAnother(anonymous)) << anonymous.dump();
        break;
      case demo::Access::Kind::LoggedIn:
        EXPECT_TRUE(refusedForToken(anonymous)) << anonymous.dump();
        EXPECT_FALSE(refusedForToken(asStranger)) << asStranger.dump();
        break;
      case demo::Access::Kind::ActsAs:
        EXPECT_TRUE(refusedForToken(anonymous)) << anonymous.dump();
        EXPECT_TRUE(refusedAsAnother(asStranger)) << asStranger.dump();
        break;
    }
    EXPECT_FALSE(refusedForToken(asOwner)) << asOwner.dump();
    EXPECT_FALSE(refusedAsAnother(asOwner)) << asOwner.dump();
  }
  for (const auto& [name, row] : routeTable()) {
    EXPECT_TRUE(walked.count(name)) << name << " has a row but is not served: remove the row";
  }
}

// Asked in another's name, the friend circle's lists and the salon list tell nothing of his: not with no login, and
// not to someone else, who gets his own view whatever the call names. The owner's own view shows what the others did
// not get (her pending and refused applications; his seats, bids and evaluations).
TEST_F(DemoRoutes, AViewersListsAnswerForTheCallerNotTheIdNamed) {
  const std::string owner = logIn(kOwnerPhone).token;
  const std::string salonMember = logIn(kSalonMemberPhone).token;
  const std::string stranger = logIn(kStrangerPhone).token;
  for (const char* method : {"getNewestPublish", "getNearestPublish", "getHottestPublish"}) {
    SCOPED_TRACE(method);
    const Json named = {{"userId", kOwner}, {"pageSize", "100"}};
    EXPECT_TRUE(refusedForToken(call("inviteService", method, named, "")));
    const Json nobodys = rows(method, {{"pageSize", "100"}}, stranger);
    const Json hers = rows(method, named, stranger);
    EXPECT_TRUE(hers == nobodys) << states(hers) << "\nnaming nobody: " << states(nobodys);
    EXPECT_FALSE(rows(method, {{"pageSize", "100"}}, owner) == nobodys) << states(nobodys);
  }
  const Json named = {{"userId", kSalonMember}, {"pageSize", "100"}};
  EXPECT_TRUE(refusedForToken(call("inviteService", "getSalonNewestPublish", named, "")));
  const Json nobodys = rows("getSalonNewestPublish", {{"pageSize", "100"}}, stranger);
  const Json his = rows("getSalonNewestPublish", named, stranger);
  EXPECT_TRUE(his == nobodys) << states(his) << "\nnaming nobody: " << states(nobodys);
  EXPECT_FALSE(rows("getSalonNewestPublish", {{"pageSize", "100"}}, salonMember) == nobodys) << states(nobodys);
}

// 陈冉's own rows of the newest list: the invitation she applied to reads her application's state, and one that
// refused her its refusal; nobody else gets either, though the call names her.
TEST_F(DemoRoutes, TheNewestListShowsTheCallerHisOwnApplications) {
  const std::string owner = logIn(kOwnerPhone).token;
  const std::string stranger = logIn(kStrangerPhone).token;
  auto row = [&](const std::string& token, const char* inviteId) {
    for (const Json& r : rows("getNewestPublish", {{"pageSize", "100"}, {"userId", kOwner}}, token)) {
      if (r.value("id", "") == inviteId) return r;
    }
    return Json();
  };
  for (const auto& [inviteId, state] : {std::pair{"i-3101", "audit"}, std::pair{"i-3121", "invalid"}}) {
    SCOPED_TRACE(inviteId);
    EXPECT_EQ(row(owner, inviteId).value("status", ""), state);
    EXPECT_EQ(row(owner, inviteId).value("isOK", ""), "false");
    EXPECT_NE(row(stranger, inviteId).value("status", ""), state);
  }
}

}  // namespace

namespace {

// Whatever a client sends, every call is answered with a code: members of other types than the ones a handler reads,
// a list or a text where an object belongs, no parameters at all. None fails the server, and none leaves a record
// that a later call cannot read: the owner's profile, lists and wallet still answer afterwards.
TEST_F(DemoRoutes, EveryRouteAnswersParametersOfAnyShapeWithACode) {
  const std::string owner = logIn(kOwnerPhone).token;
  const Json oddMembers[] = {Json::array({1, 2}), Json{{"k", "v"}}, Json(7)};
  const Json oddWholes[] = {Json::array(), Json("text")};
  for (const demo::Route& route : server.api().routes()) {
    if (route.path != "/api.do") continue;
    auto row = routeTable().find(nameOf(route));
    if (row == routeTable().end()) continue;  // the walk of the rules fails it
    SCOPED_TRACE(nameOf(route));
    const Json sample = Json::parse(row->second.sample);
    for (const Json& odd : oddMembers) {
      Json params = sample;
      for (auto& member : params) member = odd;
      if (route.access.kind == demo::Access::Kind::ActsAs) {
        // The caller named where the gate reads him, so that the handler itself meets the odd members.
        Json& scope = route.access.inside ? params[route.access.inside] : params;
        if (route.access.inside) {
          scope = sample.value(route.access.inside, Json::object());
          for (auto& member : scope) member = odd;
        }
        scope[route.access.key] = kOwner;
      }
      const Json reply = call(route, params, owner);
      EXPECT_TRUE(reply.is_object() && reply.contains("code")) << params.dump() << " -> " << reply.dump();
    }
    for (const Json& whole : oddWholes) {
      const Json reply = call(route, whole, owner);
      EXPECT_TRUE(reply.is_object() && reply.contains("code")) << whole.dump() << " -> " << reply.dump();
    }
  }
  for (const auto& [service, method, params] :
       {std::tuple{"userService", "getUserHomepage", Json{{"userId", kOwner}}},
        std::tuple{"inviteService", "getNewestPublish", Json{{"pageNo", "1"}, {"pageSize", "20"}}},
        std::tuple{"inviteService", "getSalonNewestPublish", Json{{"pageNo", "1"}, {"pageSize", "20"}}},
        std::tuple{"balanceOperationService", "getMyBalance", Json{{"userId", kOwner}}}}) {
    const Json reply = call(service, method, params, owner);
    EXPECT_EQ(reply.value("code", ""), "SUCCESS") << method << ": " << reply.dump();
  }
}

}  // namespace
