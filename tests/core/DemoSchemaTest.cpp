// The demo world's one schema: the seeds hold to it, a call whose write would leave a record outside it is refused
// with its one code and changes nothing, and what one user may store keeps every reader's lists readable.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoSalons.h"
#include "DemoSchema.h"
#include "DemoServer.h"
#include "WorldStore.h"
#include "core/DemoRouteCalls.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;

std::string lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const auto& f : faults) out += f + "\n";
  return out;
}

class DemoSchemaTest : public testing_support::DemoServerTest {
 protected:
  Json call(const char* service, const char* method, const Json& params, const std::string& token) {
    return demo_routes_test::callNamed(server.api(), service, method, params, token).json;
  }
  static std::string codeOf(const Json& reply) { return reply.is_object() ? reply.value("code", "") : ""; }
};

TEST_F(DemoSchemaTest, TheSeededWorldHoldsToItsSchema) {
  const auto faults = demo::schemaFaults(server.world());
  EXPECT_TRUE(faults.empty()) << lines(faults);
}

// The check itself finds what no page gives, where the world holds it: a word, a number, a time, a reference, a
// length, a mean not tied to its stars, an undeclared member or kind.
TEST_F(DemoSchemaTest, FindsEveryRecordOutsideItsSchema) {
  demo::WorldStore& world = server.world();
  const Json invite = world.find("invites", "id", "i-3101");
  struct Case {
    const char* member;
    Json value;
  };
  const Case cases[] = {{"inviteCount", "abc"},
                        {"inviteCount", "0"},
                        {"inviteCount", "201"},
                        {"pattern", "nobody"},
                        {"type", "Whatever"},
                        {"sellerId", "m-9999"},
                        {"startTime", "明天下午"},
                        {"endTime", "2030-06-01 14:00:00"},
                        {"inviteTitie", std::string(31, 'a')},
                        {"status", "whatever"},
                        {"userId", "u-9999"},
                        {"inviteCount", 3},
                        {"madeUp", "x"}};
  for (const auto& c : cases) {
    Json broken = invite;
    broken[c.member] = c.value;
    EXPECT_FALSE(demo::recordFaults(world, "invites", broken).empty()) << c.member << " " << c.value;
  }
  EXPECT_TRUE(demo::recordFaults(world, "invites", invite).empty())
      << lines(demo::recordFaults(world, "invites", invite));

  Json venue = world.find("comments", "id", "c-3");
  ASSERT_TRUE(demo::recordFaults(world, "comments", venue).empty());
  venue["score"] = "20.00";  // the stars say 86.67
  EXPECT_FALSE(demo::recordFaults(world, "comments", venue).empty());
  EXPECT_FALSE(demo::recordFaults(world, "nonsense", Json::object()).empty());

  world.put("invites", "id", [&] {
    Json broken = invite;
    broken["id"] = "i-broken";
    broken["pattern"] = "nobody";
    return broken;
  }());
  const auto faults = demo::schemaFaults(world);
  ASSERT_EQ(faults.size(), 1u) << lines(faults);
  EXPECT_NE(faults[0].find("invites/i-broken: pattern"), std::string::npos) << faults[0];
}

// A publication or an application with a word, a number, a time or a merchant no page gives is refused with the one
// code, and the world is as it was.
TEST_F(DemoSchemaTest, APublicationOrApplicationNoPageGivesIsRefusedAndChangesNothing) {
  const std::string token = logIn("13800138001").token;  // 林晓, whose real name is certified
  const Json publication = {{"userId", "u-1001"},
                            {"type", "FindProject"},
                            {"inviteTitie", "周末聊产品"},
                            {"startTime", "2030-08-01 15:00:00"},
                            {"endTime", "2030-08-01 17:00:00"},
                            {"status", "released"},
                            {"pattern", "AA"},
                            {"sellerId", "m-2001"},
                            {"demand", ""},
                            {"code", "110100"},
                            {"inviteCount", "3"},
                            {"imageId", ""},
                            {"inviteType", ""}};
  struct Case {
    const char* member;
    const char* value;
  };
  // Five pictures of her own: one more than an invitation shows.
  std::string fivePictures;
  for (int i = 0; i < 5; ++i) {
    const auto kept = demo_routes_test::callRoute(server.api(), {"/uploadImage.do", "", "", demo::kAnyone},
                                                  {{"file", "picture " + std::to_string(i)}}, "");
    fivePictures += (i ? ";" : "") + kept.json.value("id", "");
  }
  const Case publications[] = {{"inviteCount", "abc"},
                               {"inviteCount", "0"},
                               {"inviteCount", "201"},
                               {"inviteCount", "-2"},
                               {"pattern", "nobody"},
                               {"type", "Whatever"},
                               {"inviteTitie", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
                               {"demand", "no-such-requirement"},
                               {"imageId", fivePictures.c_str()},
                               {"code", "北京"}};
  for (const auto& c : publications) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value);
    Json str = publication;
    str[c.member] = c.value;
    const Json before = server.world().snapshot();
    const auto writes = server.world().writes();
    const Json reply = call("inviteService", "publishInvite", {{"str", str}}, token);
    EXPECT_EQ(codeOf(reply), demo::kOutsideSchema) << reply.dump();
    EXPECT_EQ(server.world().snapshot(), before);
    EXPECT_EQ(server.world().writes(), writes);
  }
  // What the pages give is stored: a head count of "200+" and an invitation whose time and place are left open.
  for (const Json& valid : {Json{{"inviteCount", "-1"}}, Json{{"startTime", ""}, {"endTime", ""}, {"sellerId", ""}},
                            Json{{"inviteCount", "200"}, {"pattern", "He(She)Treat"}, {"type", "MakeFriends"}}}) {
    Json str = publication;
    str.update(valid);
    EXPECT_EQ(codeOf(call("inviteService", "publishInvite", {{"str", str}}, token)), "SUCCESS") << valid;
  }

  // 王嘉 applies to 林晓's open invitation: a proposal of no time, or at no merchant, is refused likewise.
  const std::string applicant = logIn("13800138004").token;
  const Json application = {{"inviteId", "i-3101"},
                            {"userId", "u-1004"},
                            {"content", "想一起聊聊"},
                            {"startTime", "2030-06-01 16:00:00"},
                            {"endTime", "2030-06-01 18:00:00"},
                            {"sellerId", "m-2004"}};
  const Case applications[] = {
      {"startTime", "明天下午"}, {"endTime", "随便"},
      {"sellerId", "m-9999"},    {"endTime", "2030-06-01 15:00:00"},
      {"endTime", ""},           {"content", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"}};
  for (const auto& c : applications) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value);
    Json params = application;
    params[c.member] = c.value;
    const Json before = server.world().snapshot();
    const Json reply = call("inviteService", "applyForAppointment", params, applicant);
    EXPECT_EQ(codeOf(reply), demo::kOutsideSchema) << reply.dump();
    EXPECT_EQ(server.world().snapshot(), before);
  }
  EXPECT_EQ(codeOf(call("inviteService", "applyForAppointment", application, applicant)), "SUCCESS");
  EXPECT_TRUE(demo::schemaFaults(server.world()).empty()) << lines(demo::schemaFaults(server.world()));
}

// A top-up beyond what the top-up page takes at once (2,000 yuan), and a venue's mean score that is not its stars'
// mean, are refused likewise; what the pages give is kept.
TEST_F(DemoSchemaTest, ATopUpOrAVenueScoreNoPageGivesIsRefused) {
  const std::string token = logIn("13800138001").token;  // 林晓, who attended the finished salon at 静园咖啡
  const auto topUp = [&](const char* yuan) {
    return codeOf(call("balanceOperationService", "submitChargeApplication",
                       {{"userId", "u-1001"}, {"money", yuan}, {"type", "alipay"}}, token));
  };
  const Json before = server.world().snapshot();
  EXPECT_EQ(topUp("2000.01"), demo::kOutsideSchema);
  EXPECT_EQ(topUp("99999"), demo::kOutsideSchema);
  EXPECT_EQ(server.world().snapshot(), before);
  EXPECT_EQ(topUp("2000"), "SUCCESS");

  const auto rate = [&](const char* mean) {
    return codeOf(call("commentService", "saveComment",
                       {{"str",
                         {{"inviteId", demo::kSalonFinished},
                          {"fromId", "u-1001"},
                          {"type", "SITE"},
                          {"toId", ""},
                          {"content", "安静"},
                          {"isCryptonym", "false"},
                          {"parentId", "m-2001"},
                          {"serviceScore", "100"},
                          {"environmentScore", "90"},
                          {"trafficScore", "80"},
                          {"score", mean}}},
                        {"imageId", ""}},
                       token));
  };
  const Json unrated = server.world().snapshot();
  EXPECT_EQ(rate("20.00"), demo::kOutsideSchema);
  EXPECT_EQ(server.world().snapshot(), unrated);
  EXPECT_EQ(rate("90.00"), "SUCCESS");
  EXPECT_TRUE(demo::schemaFaults(server.world()).empty()) << lines(demo::schemaFaults(server.world()));
}

// 林晓 saves twelve schools and twelve jobs, as long as the editors let her and far longer: the lists stop at their
// count and no entry outgrows its field, so every list of every other user stays within what the client reads.
TEST_F(DemoSchemaTest, TwelveLongEntriesLeaveEveryOtherUsersListsReadable) {
  const std::string token = logIn("13800138001").token;
  std::string school, company, occupation;
  for (int i = 0; i < 30; ++i) school += "学";
  for (int i = 0; i < 45; ++i) company += "司";
  for (int i = 0; i < 11; ++i) occupation += "职";
  std::string longText;
  for (int i = 0; i < 20'000; ++i) longText += "长";  // 60 KB
  int schools = 0, jobs = 0;
  for (int i = 0; i < 12; ++i) {
    const Json education = {
        {"userId", "u-1001"}, {"grade", "本科"}, {"schoolName", school}, {"startTime", "2015"}, {"endTime", "2019"}};
    const std::string code = codeOf(call("userService", "saveUserEducation", education, token));
    if (code == "SUCCESS") ++schools;
    EXPECT_TRUE(code == "SUCCESS" || code == demo::kOutsideSchema) << code;
    Json tooLong = education;
    tooLong["schoolName"] = longText;
    EXPECT_EQ(codeOf(call("userService", "saveUserEducation", tooLong, token)), demo::kOutsideSchema);
    const Json work = {{"userId", "u-1001"}, {"companyName", company}, {"occupationName", occupation}};
    const std::string saved = codeOf(call("userService", "saveUserWordExperience", work, token));
    if (saved == "SUCCESS") ++jobs;
    EXPECT_TRUE(saved == "SUCCESS" || saved == demo::kOutsideSchema) << saved;
    Json longWork = work;
    longWork["companyName"] = longText;
    EXPECT_EQ(codeOf(call("userService", "saveUserWordExperience", longWork, token)), demo::kOutsideSchema);
  }
  const Json me = server.world().find("users", "userId", "u-1001");
  EXPECT_EQ(me["userEducations"].size(), 10u);
  EXPECT_EQ(me["userWordExperiences"].size(), 10u);
  EXPECT_EQ(schools, 9);  // beside the school and the job she had
  EXPECT_EQ(jobs, 9);
  EXPECT_TRUE(demo::schemaFaults(server.world()).empty()) << lines(demo::schemaFaults(server.world()));

  const auto limit =
      static_cast<size_t>(plat::Application::current().settings().integer("net.replyLimitBytes", 4 * 1024 * 1024));
  for (const char* phone : {"13800138002", "13800138003", "13800138004"}) {
    const ITUser reader = logIn(phone);
    for (const demo::Route& route : server.api().routes()) {
      if (route.path != "/api.do" || !(route.method.rfind("get", 0) == 0 || route.method.rfind("search", 0) == 0)) {
        continue;
      }
      const auto row = demo_routes_test::routeTable().find(demo_routes_test::nameOf(route));
      if (row == demo_routes_test::routeTable().end()) continue;
      Json params = Json::parse(row->second.sample);
      if (params.is_object()) params["pageSize"] = "100";
      demo_routes_test::nameCaller(route, params, reader.userId);
      const auto reply = demo_routes_test::callRoute(server.api(), route, params, reader.token);
      EXPECT_LE(reply.body.size(), limit) << demo_routes_test::nameOf(route) << " as " << reader.userName;
    }
  }
}

}  // namespace
