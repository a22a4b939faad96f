// The demo world's one schema: the seeds hold to it, a call whose write would leave a record outside it is refused
// with its one code and changes nothing, and what one user may store keeps every reader's lists readable.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoSalons.h"
#include "DemoSchema.h"
#include "DemoServer.h"
#include "DemoWire.h"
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
  static std::string msgOf(const Json& reply) { return reply.is_object() ? reply.value("msg", "") : ""; }
  // 林晓's publication as the publish wizard sends it, at the time given.
  static Json publicationAt(const std::string& start, const std::string& end) {
    return {{"userId", "u-1001"}, {"type", "FindProject"}, {"inviteTitie", "周末聊产品"},
            {"startTime", start}, {"endTime", end},        {"status", "released"},
            {"pattern", "AA"},    {"sellerId", "m-2001"},  {"demand", ""},
            {"code", "110100"},   {"inviteCount", "3"},    {"imageId", ""},
            {"inviteType", ""}};
  }
  // How many records of the kind have the member equal to the text.
  size_t countOf(const char* kind, const char* key, const std::string& value) {
    return server.world().count(kind, [&](const Json& r) { return demo::textIs(r, key, value); });
  }
};

// What the user reads of a refusal: words, no wire name (no Latin letters at all: every member's name is one).
bool speaksTheUsersWords(const std::string& msg) {
  return !msg.empty() &&
         std::none_of(msg.begin(), msg.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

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
  const Json publication = publicationAt("2030-08-01 15:00:00", "2030-08-01 17:00:00");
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

// 周毅 names 王嘉 9,000 times in one invitation into his 天使投资闭门会: she is invited once, and again once when he
// sends it again, so that her message list grows by a message a call and the salon's invitations by none; a delete
// naming one message 9,000 times deletes it. More people at once than a call may invite is refused and changes
// nothing.
TEST_F(DemoSchemaTest, ANineThousandNameInvitationInvitesEachPersonOnce) {
  const std::string token = logIn("13800138002").token;
  std::string names;
  for (int i = 0; i < 9000; ++i) names += "u-1004;";
  const Json params = {{"inviteId", demo::kSalonOrganiserSpeaker}, {"userId", "u-1002"}, {"beInvitedUser", names}};
  const size_t messages = countOf("messages", "toId", "u-1004");
  ASSERT_EQ(codeOf(call("inviteService", "invitation", params, token)), "SUCCESS");
  EXPECT_EQ(countOf("salonInvitations", "toId", "u-1004"), 1u);
  EXPECT_EQ(countOf("messages", "toId", "u-1004"), messages + 1);
  ASSERT_EQ(codeOf(call("inviteService", "invitation", params, token)), "SUCCESS");
  EXPECT_EQ(countOf("salonInvitations", "toId", "u-1004"), 1u);
  EXPECT_EQ(countOf("messages", "toId", "u-1004"), messages + 2);
  // She deletes one of them naming it as often: it goes, once.
  std::string sameMessage;
  const Json newest = server.world().records("messages").back();
  for (int i = 0; i < 9000; ++i) sameMessage += newest.value("id", "") + ";";
  EXPECT_EQ(codeOf(call("messageService", "deleteMessage", {{"messageId", sameMessage}}, logIn("13800138004").token)),
            "SUCCESS");
  EXPECT_EQ(countOf("messages", "toId", "u-1004"), messages + 1);

  std::string many;
  for (int i = 0; i < 21; ++i) many += "u-10" + std::to_string(10 + i) + ";";
  const Json before = server.world().snapshot();
  const Json refused =
      call("inviteService", "invitation",
           {{"inviteId", demo::kSalonOrganiserSpeaker}, {"userId", "u-1002"}, {"beInvitedUser", many}}, token);
  EXPECT_NE(codeOf(refused), "SUCCESS");
  EXPECT_TRUE(speaksTheUsersWords(msgOf(refused))) << refused.dump();
  EXPECT_EQ(server.world().snapshot(), before);
  EXPECT_TRUE(demo::schemaFaults(server.world()).empty()) << lines(demo::schemaFaults(server.world()));
}

// What no page gives is refused, in the words of the page that writes it, and changes nothing: a proposal of a past
// time at a real merchant, meetings in 1970 or 9999, a head count "007", a salon password "1", a publication of
// nothing but its publisher, an empty school, a birthday of 1800 or of a child, a salon theme of 31 characters, an
// eleventh school. What the pages give passes.
TEST_F(DemoSchemaTest, WhatNoPageGivesIsRefusedInThePagesWords) {
  const std::string linXiao = logIn("13800138001").token, zhouYi = logIn("13800138002").token,
                    chenRan = logIn("13800138003").token, wangJia = logIn("13800138004").token;
  const Json publication = publicationAt(demo::nowPlus(86'400), demo::nowPlus(90'000));
  const auto publish = [&](const Json& change) {
    Json str = publication;
    str.update(change);
    return call("inviteService", "publishInvite", {{"str", str}}, linXiao);
  };
  const auto publishSalon = [&](const char* password) {
    return call("inviteService", "publishSalonInvite",
                {{"str",
                  {{"userId", "u-1001"},
                   {"sellerId", "m-2003"},
                   {"day", demo::nowPlus(20 * 86'400).substr(0, 10)},
                   {"conferenceTimeId", "t-r-1-2"},
                   {"invitePassword", password},
                   {"versionType", "formally"},
                   {"startTime", ""},
                   {"endTime", ""}}}},
                linXiao);
  };
  const auto apply = [&](const char* start, const char* end) {
    return call("inviteService", "applyForAppointment",
                {{"inviteId", "i-3101"},
                 {"userId", "u-1004"},
                 {"content", "想一起聊聊"},
                 {"startTime", start},
                 {"endTime", end},
                 {"sellerId", "m-2004"}},
                wangJia);
  };
  const auto school = [&](const char* grade, const char* name) {
    return call(
        "userService", "saveUserEducation",
        {{"userId", "u-1003"}, {"grade", grade}, {"schoolName", name}, {"startTime", "2015"}, {"endTime", "2019"}},
        chenRan);
  };
  const auto birthday = [&](const std::string& day) {
    return call("userService", "updateEssentialInformation", {{"userId", "u-1003"}, {"birthday", day}}, chenRan);
  };
  const auto salonTheme = [&](const std::string& theme) {
    return call("inviteService", "editInviteInfo",
                {{"str", {{"id", demo::kSalonOrganiserSpeaker}, {"userId", "u-1002"}, {"inviteTitie", theme}}}},
                zhouYi);
  };
  std::string longTheme;
  for (int i = 0; i < 31; ++i) longTheme += "题";
  struct Case {
    const char* what;
    std::function<Json()> send;
    const char* says;  // what the refusal says, "" for any words of the user's
  };
  const Case refused[] = {
      {"a proposal of a past time", [&] { return apply("2020-01-10 10:00:00", "2020-01-10 12:00:00"); },
       "见面时间已过，请重新选择时间"},
      {"a meeting in 1970",
       [&] {
         return publish({{"startTime", "1970-01-01 10:00:00"}, {"endTime", "1970-01-01 11:00:00"}});
       },
       ""},
      {"a meeting in 9999",
       [&] {
         return publish({{"startTime", "9999-01-01 10:00:00"}, {"endTime", "9999-01-01 11:00:00"}});
       },
       ""},
      {"a head count 007",
       [&] {
         return publish({{"inviteCount", "007"}});
       },
       "邀约人数为1到200人或200+"},
      {"a publication of nothing but its publisher",
       [&] {
         return call("inviteService", "publishInvite", {{"str", {{"userId", "u-1001"}}}}, linXiao);
       },
       ""},
      {"a salon password 1", [&] { return publishSalon("1"); }, "沙龙口令是4位数字"},
      {"an empty school", [&] { return school("本科", ""); }, "请填写学校名称"},
      {"no grade", [&] { return school("", "复旦大学"); }, "请选择学历"},
      {"a birthday of 1800", [&] { return birthday("1800-01-01 00:00:00"); }, "出生日期须在1900年1月1日到今天之间"},
      {"the last day before 1900", [&] { return birthday("1899-12-31 23:59:59"); },
       "出生日期须在1900年1月1日到今天之间"},
      {"a birthday tomorrow", [&] { return birthday(demo::nowPlus(86'400).substr(0, 10) + " 00:00:00"); },
       "出生日期须在1900年1月1日到今天之间"},
      {"a salon theme of 31", [&] { return salonTheme(longTheme); }, "主题最多30个字"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    const Json before = server.world().snapshot();
    const Json reply = c.send();
    EXPECT_EQ(codeOf(reply), demo::kOutsideSchema) << reply.dump();
    EXPECT_TRUE(speaksTheUsersWords(msgOf(reply))) << reply.dump();
    if (*c.says) {
      EXPECT_EQ(msgOf(reply), c.says);
    }
    EXPECT_EQ(server.world().snapshot(), before);
  }

  EXPECT_EQ(codeOf(publish({{"inviteCount", "7"}})), "SUCCESS");
  EXPECT_EQ(codeOf(publishSalon("2580")), "SUCCESS");
  EXPECT_EQ(codeOf(apply(demo::nowPlus(86'400).c_str(), demo::nowPlus(93'600).c_str())), "SUCCESS");
  // Every day of the wheels is taken: the first of 1900, a child's, today's.
  for (const std::string& day : {std::string("1900-01-01 00:00:00"), std::string("1990-05-01 00:00:00"),
                                 demo::nowPlus(-5 * 365 * 86'400LL).substr(0, 10) + " 00:00:00", demo::now()}) {
    EXPECT_EQ(codeOf(birthday(day)), "SUCCESS") << day;
  }
  EXPECT_EQ(codeOf(salonTheme(longTheme.substr(0, 30 * 3))), "SUCCESS");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(codeOf(school("本科", "复旦大学")), "SUCCESS") << i;
  const Json eleventh = school("本科", "复旦大学");
  EXPECT_EQ(codeOf(eleventh), demo::kOutsideSchema);
  EXPECT_EQ(msgOf(eleventh), "最多添加10个教育背景");
  EXPECT_TRUE(demo::schemaFaults(server.world()).empty()) << lines(demo::schemaFaults(server.world()));
}

// A proposal of a time now past is not made the meeting's: it lapsed with its start (失效), and the acceptance that
// would move 林晓's invitation to a time gone is refused in those words and leaves the invitation's time open.
TEST_F(DemoSchemaTest, AnAcceptanceDoesNotMakeAPastProposalTheMeetings) {
  demo::WorldStore& world = server.world();
  // As an older world may hold them: an invitation that left its time to the invitee, and a proposal now past.
  Json open = world.find("invites", "id", "i-3101");
  open["id"] = "i-open";
  open["startTime"] = "";
  open["endTime"] = "";
  world.put("invites", "id", open);
  world.put("applications", "id",
            {{"id", "a-past"},
             {"inviteId", "i-open"},
             {"publisher", "u-1001"},
             {"applicant", "u-1003"},
             {"inviteStatus", "audit"},
             {"comment", ""},
             {"startTime", "2020-01-10 10:00:00"},
             {"endTime", "2020-01-10 12:00:00"},
             {"site", "m-2001"}});
  const std::string token = logIn("13800138001").token;
  const Json reply =
      call("inviteService", "receiveApplication", {{"applicationId", "a-past"}, {"isAccept", "true"}}, token);
  EXPECT_EQ(codeOf(reply), "HAS_BEEN_PROCESSED") << reply.dump();
  EXPECT_EQ(msgOf(reply), "申请已失效");
  EXPECT_EQ(world.find("applications", "id", "a-past").value("inviteStatus", ""), "invalid");
  const Json after = world.find("invites", "id", "i-open");
  EXPECT_EQ(after.value("status", ""), "released");
  EXPECT_EQ(after.value("startTime", "?"), "");
  EXPECT_EQ(after.value("endTime", "?"), "");
}

// One user follows at most a thousand people; his fans are anyone's doing, and the list shows the newest thousand of
// them, within what the client reads of a reply.
TEST_F(DemoSchemaTest, FollowsAreBoundedAndAFansListStaysReadable) {
  demo::WorldStore& world = server.world();
  for (int i = 0; i < 1200; ++i) {
    const std::string id = "u-" + std::to_string(20'000 + i);
    world.put("users", "userId", {{"userId", id}, {"userName", "粉丝" + std::to_string(i)}, {"nickName", "粉丝"}});
    world.put("follows", "pair", {{"pair", id + "/u-1004"}, {"fromId", id}, {"toId", "u-1004"}});
    // Beside 林晓 and 王嘉, whom she follows already.
    if (i < 998) world.put("follows", "pair", {{"pair", "u-1003/" + id}, {"fromId", "u-1003"}, {"toId", id}});
  }
  ASSERT_TRUE(demo::schemaFaults(world).empty()) << lines(demo::schemaFaults(world));

  const std::string chenRan = logIn("13800138003").token;
  const Json refused =
      call("focusService", "focus", {{"userId", "u-1002"}, {"visitorId", "u-1003"}, {"isFocus", "1"}}, chenRan);
  EXPECT_EQ(codeOf(refused), demo::kOutsideSchema);
  EXPECT_EQ(msgOf(refused), "最多关注1000人");

  const ITUser wangJia = logIn("13800138004");
  const auto reply = demo_routes_test::callNamed(server.api(), "focusService", "getAllList",
                                                 {{"userId", "u-1004"}, {"type", "fans"}}, wangJia.token);
  ASSERT_EQ(codeOf(reply.json), "SUCCESS");
  const Json& fans = reply.json["result"];
  ASSERT_EQ(fans.size(), static_cast<size_t>(demo::kMostFollows));
  EXPECT_EQ(fans.back().value("userId", ""), "u-21199");  // the newest
  const auto limit =
      static_cast<size_t>(plat::Application::current().settings().integer("net.replyLimitBytes", 4 * 1024 * 1024));
  EXPECT_LE(reply.body.size(), limit);
}

// A refused call's writes are undone record by record, last first: a kind it made goes, a record it replaced is back
// in its place, the records one remove took are back in their order, and the write counts are as they were.
TEST_F(DemoSchemaTest, ARefusedCallIsUndoneRecordByRecord) {
  demo::WorldStore& world = server.world();
  const Json before = world.snapshot();
  const auto writes = world.writes();
  world.openJournal();
  world.put("feedback", "id", {{"id", "f-1"}, {"userId", "u-1001"}, {"content", "好用"}});
  Json met = world.find("meetings", "pair", "u-1001&u-1002");
  met["times"] = 4;
  world.put("meetings", "pair", met);
  EXPECT_TRUE(world.remove("follows", "toId", "u-1001"));
  Json broken = world.find("invites", "id", "i-3101");
  broken["pattern"] = "nobody";
  world.put("invites", "id", broken);
  world.put("feedback", "id", {{"id", "f-2"}, {"userId", "u-1002"}, {"content", "不错"}});
  const demo::SchemaRefusal refusal = world.closeJournal();
  EXPECT_NE(refusal.fault.find("invites/i-3101: pattern"), std::string::npos) << refusal.fault;
  EXPECT_EQ(refusal.words, "请选择付款方式");
  EXPECT_EQ(world.snapshot(), before);
  EXPECT_EQ(world.writes(), writes);
}

}  // namespace
