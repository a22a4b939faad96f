// How a person leaves the demo server: one view per reader (himself, a visitor whose gate is open, anyone else, nobody
// logged in), checked on the routes that carry people against what the world itself stores of the others: their
// numbers, passwords, tokens and positions, and the restricted sections of the profiles closed to the reader. Also the
// gate a publisher's applicant opens, certificates read by their owner and by another, distances rounded and measured
// from the caller's own last position, and numbers that find a person only whole.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoPeople.h"
#include "DemoRequirements.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;

struct PeopleDemoUser {
  const char* id;
  const char* phone;
};
constexpr PeopleDemoUser kLin = {"u-1001", "13800138001"};   // 林晓, "all"
constexpr PeopleDemoUser kZhou = {"u-1002", "13800138002"};  // 周毅, "question"
constexpr PeopleDemoUser kChen = {"u-1003", "13800138003"};  // 陈冉, "conditions" without standing requirements
constexpr PeopleDemoUser kWang = {"u-1004", "13800138004"};  // 王嘉, "apply"
constexpr PeopleDemoUser kPeopleDemoUsers[] = {kLin, kZhou, kChen, kWang};

// The members of a profile a closed gate holds back; the fixed assets are the requirement records of that type.
constexpr const char* kClosedSections[] = {"sex",
                                           "birthday",
                                           "nativePlace",
                                           "occupation",
                                           "introduce",
                                           "visitingCardId",
                                           "currentProfession",
                                           "interestedIndustry",
                                           "userEducations",
                                           "userWordExperiences"};
// What nobody but the user himself reads of him.
constexpr const char* kOwnOnlyMembers[] = {"cellphone", "accountNo", "latitude",     "longitude",
                                           "referrer",  "channelId", "thirdPartyKey"};

// Every text in the value, members' names left out.
void peopleTextsOf(const Json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const auto& item : value) peopleTextsOf(item, out);
  }
}

class DemoPeople : public testing_support::DemoServerTest {
 protected:
  Json call(const std::string& service, const std::string& method, const Json& params, const std::string& token) {
    demo::ApiRequest request;
    request.httpMethod = "GET";
    request.path = "/api.do";
    request.service = service;
    request.method = method;
    request.paramsJson = std::make_shared<const Json>(params);
    request.headers = {{"x_access_token", token}};
    Json reply = Json::parse(server.api().handle(request).body, nullptr, false);
    return reply.is_discarded() ? Json() : reply;
  }
  // Logs the demo user in through the login route and answers the token his calls carry.
  std::string tokenOf(const PeopleDemoUser& who) {
    const Json reply = call("userService", "login", {{"accountNo", who.phone}, {"password", kDemoPassword}}, "");
    EXPECT_EQ(reply.value("code", ""), "SUCCESS") << reply.dump();
    return reply["result"].value("token", "");
  }
  Json stored(const std::string& userId) { return server.world().find("users", "userId", userId); }
  Json success(const std::string& service, const std::string& method, const Json& params, const std::string& token) {
    Json reply = call(service, method, params, token);
    EXPECT_EQ(reply.value("code", ""), "SUCCESS") << method << " " << params.dump() << ": " << reply.dump();
    return reply;
  }

  // What `readerId` may not read, taken from the world's records: the others' numbers, passwords, tokens, positions
  // and other own-only members, and the restricted sections of each profile whose gate is closed to him. A section's
  // text counts when only its owner's record holds it (a sex or a grade many share says nothing of him) and no public
  // place has it (the world's audience sits on a merchant's latitude).
  std::map<std::string, std::string> secretsFor(const std::string& readerId) {
    std::vector<std::string> shared;
    for (const auto& seller : server.world().records("sellers")) peopleTextsOf(seller, shared);
    std::map<std::string, int> holders;
    for (const auto& u : server.world().records("users")) {
      std::vector<std::string> texts;
      peopleTextsOf(u, texts);
      for (const auto& t : std::set<std::string>(texts.begin(), texts.end())) ++holders[t];
    }
    auto isShared = [&](const std::string& t) { return std::find(shared.begin(), shared.end(), t) != shared.end(); };
    std::map<std::string, std::string> secrets;  // text -> what it is
    for (const auto& u : server.world().records("users")) {
      const std::string id = u.value("userId", "");
      if (id == readerId) continue;
      for (const char* key : {"password", "token"}) {
        if (u.contains(key) && u[key].is_string() && !u[key].get<std::string>().empty()) {
          secrets[u[key].get<std::string>()] = id + "." + key;
        }
      }
      for (const char* key : kOwnOnlyMembers) {
        std::vector<std::string> texts;
        if (u.contains(key)) peopleTextsOf(u[key], texts);
        for (const auto& t : texts) {
          if (!t.empty() && !isShared(t)) secrets[t] = id + "." + key;
        }
      }
      if (demo::gateOpen(server.world(), u, readerId)) continue;
      Json closed = Json::array();
      for (const char* key : kClosedSections) {
        if (u.contains(key)) closed.push_back(u[key]);
      }
      for (const auto& r : u.value("userRequirements", Json::array())) {
        if (r.value("requirementType", "") == "FIXEDASSETS") closed.push_back(r);
      }
      std::vector<std::string> texts;
      peopleTextsOf(closed, texts);
      for (const auto& t : texts) {
        if (t.size() >= 4 && holders[t] == 1 && !isShared(t)) secrets[t] = id + " (closed section)";
      }
    }
    // What is his own (his number, which another's record names as its referrer) is no secret to him.
    std::vector<std::string> own;
    peopleTextsOf(server.world().find("users", "userId", readerId), own);
    for (const auto& t : own) secrets.erase(t);
    return secrets;
  }
  // Fails for every secret found in the reply, whole or as part of a text.
  void expectNoSecret(const Json& reply, const std::map<std::string, std::string>& secrets, const std::string& what) {
    std::vector<std::string> texts;
    peopleTextsOf(reply, texts);
    std::string all;
    for (const auto& t : texts) all += t + '\n';
    for (const auto& [secret, name] : secrets) {
      EXPECT_EQ(all.find(secret), std::string::npos) << what << " carries " << name << " (\"" << secret << "\")";
    }
  }
};

// The routes that carry people, as each demo user and with nobody logged in, against the world's own secrets.
TEST_F(DemoPeople, NoRouteThatCarriesPeopleGivesAReaderWhatIsNotHis) {
  std::vector<std::pair<std::string, std::string>> readers = {{"", ""}};
  for (const auto& u : kPeopleDemoUsers) readers.emplace_back(u.id, tokenOf(u));
  // Every invitation and salon but the city's run of speaker salons, whose people the lists above carry already.
  std::vector<std::pair<std::string, bool>> invites;
  for (const auto& r : server.world().records("invites")) {
    const std::string id = r.value("id", "");
    if (id.rfind("s-33", 0) != 0) invites.emplace_back(id, r.value("inviteType", "") == "salon");
  }
  for (const auto& [me, token] : readers) {
    struct Call {
      const char* service;
      const char* method;
      Json params;
    };
    std::vector<Call> calls = {
        {"userService", "getMightWantToSee", {{"latitude", "39.9593"}, {"longitude", "116.2981"}, {"pageSize", "100"}}},
        {"userService", "searchUser", {{"keyword", ""}, {"pageSize", "100"}}},
        {"userService", "searchInviteStar", {{"keyword", ""}, {"pageSize", "100"}}},
        {"focusService", "searchFocus", {{"keyword", ""}, {"pageSize", "100"}}},
        {"focusService", "getAllList", {{"userId", me}, {"type", "focus"}}},
        {"focusService", "getAllList", {{"userId", me}, {"type", "fans"}}},
        {"inviteService", "searchInvite", {{"keyword", ""}, {"pageSize", "100"}}},
        {"inviteService", "getNewestPublish", {{"pageSize", "100"}}},
        {"inviteService", "getNearestPublish", {{"pageSize", "100"}}},
        {"inviteService", "getHottestPublish", {{"pageSize", "100"}}},
        {"inviteService", "getSalonNewestPublish", {{"pageSize", "100"}}},
        {"inviteService", "getMySalonInvite", {{"userId", me}, {"pageSize", "100"}}},
        {"inviteService", "getBidPriceTop", {{"pageSize", "100"}}},
        {"inviteService", "getMyInviteInfo", {{"userId", me}, {"pageSize", "100"}}},
        {"inviteService", "getMyKeepAnAppointment", {{"userId", me}, {"pageSize", "100"}}},
        {"messageService", "getMessageList", {{"userId", me}, {"pageSize", "100"}}},
    };
    for (const auto& u : kPeopleDemoUsers) {
      calls.push_back({"userService", "getUserHomepage", {{"userId", u.id}}});
      calls.push_back({"commentService", "getComment", {{"parentId", u.id}, {"type", "USER"}}});
      calls.push_back({"commentService", "getComment", {{"parentId", u.id}, {"type", "SALON"}}});
    }
    for (const auto& [id, salon] : invites) {
      calls.push_back({"inviteService",
                       salon ? "getSalonInviteInfo" : "getKeepAnAppointmentInfo",
                       {{"inviteId", id}, {"userId", me}}});
      calls.push_back({"inviteService", "getKeepAnAppointmentList", {{"inviteId", id}, {"pageSize", "100"}}});
      calls.push_back({"commentService", "getKeepAnAppointment", {{"inviteId", id}, {"pageSize", "100"}}});
      calls.push_back({"commentService", "getComment", {{"parentId", id}, {"type", "INVITE"}}});
    }
    const auto secrets = secretsFor(me);
    ASSERT_FALSE(secrets.empty());
    int answered = 0;
    for (const auto& c : calls) {
      const Json reply = call(c.service, c.method, c.params, token);
      answered += reply.value("code", "") == "SUCCESS" ? 1 : 0;
      expectNoSecret(reply, secrets,
                     (me.empty() ? std::string("nobody") : me) + " " + c.method + " " + c.params.dump());
    }
    // The walk reached the people: every list answered the logged-in readers.
    if (!me.empty()) {
      EXPECT_GT(answered, static_cast<int>(calls.size()) / 2) << me;
    }
  }
}

// One reader per relation on one profile each, and the same person in a list row: himself, a visitor whose gate is
// open, one whose gate is closed, and the view for nobody logged in.
TEST_F(DemoPeople, EachReaderSeesWhatHisRelationLetsHimSee) {
  // 周毅 asks a question nobody answered; 王嘉 never applied to anything of 陈冉's.
  const std::string zhou = tokenOf(kZhou), chen = tokenOf(kChen);
  const Json zhouStored = stored(kZhou.id), linStored = stored(kLin.id);
  ASSERT_FALSE(demo::gateOpen(server.world(), zhouStored, kChen.id));

  // Himself: his whole record, never his password or token.
  const Json own = success("userService", "getUserHomepage", {{"userId", kZhou.id}}, zhou)["result"];
  EXPECT_TRUE(own.value("isPass", false));
  EXPECT_EQ(own["user"].value("cellphone", ""), zhouStored.value("cellphone", ""));
  EXPECT_EQ(own["user"].value("occupation", ""), zhouStored.value("occupation", ""));
  EXPECT_EQ(own["user"]["userRequirements"], zhouStored["userRequirements"]);
  EXPECT_FALSE(own["user"].contains("password"));
  EXPECT_FALSE(own["user"].contains("token"));
  // The login reply is his own record with the token his calls carry, and no password.
  const Json login = success("userService", "login", {{"accountNo", kZhou.phone}, {"password", kDemoPassword}}, "");
  EXPECT_EQ(login["result"].value("cellphone", ""), kZhou.phone);
  EXPECT_EQ(login["result"].value("token", ""), stored(kZhou.id).value("token", ""));
  EXPECT_FALSE(login["result"].contains("password"));

  // An open gate ("all"): the restricted sections, nothing of his own.
  const Json open = success("userService", "getUserHomepage", {{"userId", kLin.id}}, chen)["result"];
  EXPECT_TRUE(open.value("isPass", false));
  EXPECT_EQ(open["user"].value("introduce", ""), linStored.value("introduce", ""));
  EXPECT_EQ(open["user"]["userEducations"], linStored["userEducations"]);
  EXPECT_EQ(open["user"]["userRequirements"], linStored["userRequirements"]);
  for (const char* key : kOwnOnlyMembers) EXPECT_FALSE(open["user"].contains(key)) << key;

  // A closed gate: his name, portrait, age, records and badges, and none of the restricted sections.
  const Json closed = success("userService", "getUserHomepage", {{"userId", kZhou.id}}, chen)["result"];
  EXPECT_FALSE(closed.value("isPass", true));
  const Json& shown = closed["user"];
  EXPECT_EQ(shown.value("userName", ""), zhouStored.value("userName", ""));
  // His age is his birthday's today, as the requirements read it, not an age kept beside it.
  EXPECT_EQ(shown.value("age", ""), std::to_string(demo::ageToday(zhouStored.value("birthday", "")).value_or(-1)));
  EXPECT_EQ(shown.value("userScore", ""), zhouStored.value("userScore", ""));
  EXPECT_EQ(shown.value("isRealCar", false), zhouStored.value("isRealCar", false));
  for (const char* key : kClosedSections) EXPECT_FALSE(shown.contains(key)) << key;
  for (const char* key : kOwnOnlyMembers) EXPECT_FALSE(shown.contains(key)) << key;
  for (const auto& r : shown.value("userRequirements", Json::array())) {
    EXPECT_NE(r.value("requirementType", ""), "FIXEDASSETS") << r.dump();
  }
  // A list row holds the same gate.
  const Json found = success("userService", "searchUser", {{"keyword", "周毅"}}, chen)["result"]["list"];
  ASSERT_EQ(found.size(), 1u);
  for (const char* key : kClosedSections) EXPECT_FALSE(found[0].contains(key)) << key;

  // Nobody logged in: no route answers him, and his view of anyone is the public part, with a gate only "all" opens.
  EXPECT_EQ(call("userService", "getUserHomepage", {{"userId", kLin.id}}, "").value("code", ""), "TOKEN_INVALID");
  const Json nobodysZhou = demo::personFor(server.world(), zhouStored, "");
  EXPECT_EQ(nobodysZhou.value("userName", ""), "周毅");
  for (const char* key : kClosedSections) EXPECT_FALSE(nobodysZhou.contains(key)) << key;
  for (const char* key : kOwnOnlyMembers) EXPECT_FALSE(nobodysZhou.contains(key)) << key;
  EXPECT_EQ(demo::personFor(server.world(), linStored, "").value("introduce", ""), linStored.value("introduce", ""));

  // A member the view does not name never leaves, whatever is stored: only its owner reads it back.
  Json changed = zhouStored;
  changed["mobile"] = "13912345678";
  changed["bankCardNo"] = "6222020200112233445";
  server.world().put("users", "userId", changed);
  for (const auto& [token, seen] : {std::pair{chen, false}, std::pair{zhou, true}}) {
    const Json again = success("userService", "getUserHomepage", {{"userId", kZhou.id}}, token)["result"]["user"];
    EXPECT_EQ(again.contains("mobile"), seen);
    EXPECT_EQ(again.contains("bankCardNo"), seen);
  }
}

// The message centre's publisher opens his applicant's profile: the application to his invitation opens the gate to
// him, and to nobody else; the applicant reads nothing more of the publisher for having applied.
TEST_F(DemoPeople, AnApplicantsProfileOpensToThePublisherHeAppliedTo) {
  const std::string chen = tokenOf(kChen), wang = tokenOf(kWang), zhou = tokenOf(kZhou);
  // 陈冉 has taken seats at 王嘉's and 周毅's salons: here she starts without any application.
  for (const auto& a : server.world().records("applications")) {
    if (a.value("applicant", "") == kChen.id) server.world().remove("applications", "id", a.value("id", ""));
  }
  ASSERT_EQ(success("userService", "updatePermission", {{"userId", kChen.id}, {"permissionType", "question"}}, chen)
                .value("code", ""),
            "SUCCESS");
  auto passFor = [&](const std::string& token, const char* owner) {
    return success("userService", "getUserHomepage", {{"userId", owner}}, token)["result"].value("isPass", false);
  };
  const Json published = success("inviteService", "publishInvite",
                                 {{"str",
                                   {{"userId", kWang.id},
                                    {"inviteTitie", "周末聊聊硬件"},
                                    {"type", "MakeFriends"},
                                    {"pattern", "AA"},
                                    {"sellerId", "m-2001"},
                                    {"code", "110100"},
                                    {"inviteCount", "1"},
                                    {"startTime", "2030-09-01 10:00:00"},
                                    {"endTime", "2030-09-01 12:00:00"}}}},
                                 wang);
  const std::string inviteId = published.value("result", "");
  ASSERT_FALSE(inviteId.empty()) << published.dump();
  EXPECT_FALSE(passFor(wang, kChen.id));

  ASSERT_EQ(success("inviteService", "applyForAppointment",
                    {{"inviteId", inviteId}, {"userId", kChen.id}, {"content", "我也想聊"}}, chen)
                .value("code", ""),
            "SUCCESS");
  EXPECT_TRUE(passFor(wang, kChen.id));
  const Json profile = success("userService", "getUserHomepage", {{"userId", kChen.id}}, wang)["result"]["user"];
  EXPECT_EQ(profile.value("birthday", ""), stored(kChen.id).value("birthday", ""));
  EXPECT_FALSE(profile.contains("cellphone"));
  EXPECT_FALSE(passFor(zhou, kChen.id)) << "another publisher's gate stays closed";
  EXPECT_FALSE(passFor(chen, kWang.id)) << "applying opens nothing of the publisher's";
}

// The owner reads his whole certification records; another reader the review state of each, as the badges read it.
TEST_F(DemoPeople, AnothersCertificatesShowTheirReviewStatesAlone) {
  const std::string lin = tokenOf(kLin), chen = tokenOf(kChen);
  const Json records = server.world().find("certifications", "userId", kLin.id);
  ASSERT_TRUE(records.is_object());

  const Json own = success("requirementService", "getAuthenticationAll", {{"userId", kLin.id}}, lin)["result"];
  EXPECT_EQ(own["realCarAuthentication"], records["realCarAuthentication"]);
  EXPECT_EQ(own["realEstateAuthentication"], records["realEstateAuthentication"]);
  EXPECT_EQ(own["realNameAuthentication"], records["realNameAuthentication"]);

  Json states = {{"list", Json::array()}};
  for (const auto& [kind, record] : records.items()) {
    if (record.is_object()) states[kind] = {{"isAuditing", record.value("isAuditing", "")}};
  }
  EXPECT_EQ(states.size(), 5u);
  EXPECT_EQ(success("requirementService", "getAuthenticationAll", {{"userId", kLin.id}}, chen)["result"], states);
  EXPECT_EQ(success("inviteService", "getRealNameAuthentication", {{"userId", kLin.id}}, chen)["result"],
            (Json{{"isAuditing", records["realNameAuthentication"].value("isAuditing", "")}}));
  // The own real-name record keeps its pictures' ids for the form.
  const Json ownName = success("inviteService", "getRealNameAuthentication", {{"userId", kLin.id}}, lin)["result"];
  EXPECT_EQ(ownName.value("idCard", ""), records["realNameAuthentication"].value("idCard", ""));
  EXPECT_EQ(ownName.value("photoFrontId", ""), "idf_1001");
}

// People's distances are rounded and measured from where the caller's phone last reported him: a point the call names
// changes nothing, so that no three calls fix anyone's position.
TEST_F(DemoPeople, DistancesAreRoundedFromTheCallersOwnLastSquare) {
  const std::string chen = tokenOf(kChen);
  const Json wang = stored(kWang.id);
  auto distanceToWang = [&](const char* method, const Json& params) {
    const Json reply =
        success(method == std::string("searchFocus") ? "focusService" : "userService", method, params, chen);
    for (const auto& user : reply["result"]["list"]) {
      if (user.value("userId", "") == kWang.id) return user.value("distance", "");
    }
    return std::string("(not listed)");
  };
  const struct {
    const char* latitude;
    const char* longitude;
  } points[] = {{"22.5431", "114.0579"}, {"22.5531", "114.0579"}, {"22.5431", "114.0679"}, {"", ""}};
  // 陈冉's phone last reported her in Shanghai, some 1200 km from 王嘉 in Shenzhen, measured between their squares.
  const Json chenStored = stored(kChen.id);
  const auto chenSquare = demo::gridCentre(chenStored.value("latitude", ""), chenStored.value("longitude", ""));
  const auto wangSquare = demo::gridCentre(wang.value("latitude", ""), wang.value("longitude", ""));
  ASSERT_TRUE(chenSquare && wangSquare);
  const std::string fromShanghai = demo::roundedMetres(
      demo::metresBetween(chenSquare->latitude, chenSquare->longitude, wangSquare->latitude, wangSquare->longitude));
  ASSERT_FALSE(fromShanghai.empty());
  EXPECT_EQ(std::stoll(fromShanghai) % 1000, 0);
  EXPECT_NEAR(std::stoll(fromShanghai) / 1000, 1200, 100);
  for (const auto& point : points) {
    EXPECT_EQ(distanceToWang("getMightWantToSee",
                             {{"latitude", point.latitude}, {"longitude", point.longitude}, {"pageSize", "100"}}),
              fromShanghai)
        << point.latitude << "," << point.longitude;
  }
  EXPECT_EQ(distanceToWang("searchFocus", {{"keyword", "王"}}), fromShanghai);

  // Once her phone reports her beside him, the distance is between their squares of the grid: his own square reads
  // 100, the next one east a kilometre, two squares two.
  const struct {
    const char* latitude;
    const char* longitude;
    const char* distance;
  } moves[] = {{"22.5431", "114.0609", "1000"}, {"22.5432", "114.0579", "100"}, {"22.5431", "114.0740", "2000"}};
  for (const auto& move : moves) {
    ASSERT_EQ(success("userService", "changeUserPlace",
                      {{"userId", kChen.id}, {"latitude", move.latitude}, {"longitude", move.longitude}}, chen)
                  .value("code", ""),
              "SUCCESS");
    EXPECT_EQ(distanceToWang("getMightWantToSee", {{"latitude", "31.2304"}, {"longitude", "121.4737"}}), move.distance);
    EXPECT_EQ(distanceToWang("searchFocus", {{"keyword", "王"}}), move.distance);
  }
}

TEST(DemoPeopleDistance, RoundsToHundredsBelowAKilometreAndToKilometresFromThere) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "100"},           {"49", "100"},   {"149", "100"},   {"151", "200"},   {"949", "900"},
      {"950", "1000"},        {"999", "1000"}, {"1000", "1000"}, {"1499", "1000"}, {"1500", "2000"},
      {"1234567", "1235000"}, {"", ""},        {"abc", ""},      {"-5", ""},       {"12x", ""},
  };
  for (const auto& [metres, shown] : cases) EXPECT_EQ(demo::roundedMetres(metres), shown) << metres;
}

// A number finds a person only typed whole, in every people search whose field offers 手机号 (the hub's user search,
// the add search of the follow lists, the people one may want to see, the star publishers, the participants to
// evaluate) and in the follow lists:
// a part finds nobody, no row carries the number, and a follow list carries a number only in the answer to a search
// typed as that whole number.
TEST_F(DemoPeople, ANumberFindsAPersonOnlyWhole) {
  const std::string lin = tokenOf(kLin), chen = tokenOf(kChen);
  for (const auto& search :
       {std::pair{"userService", "searchUser"}, std::pair{"focusService", "searchFocus"},
        std::pair{"userService", "getMightWantToSee"}, std::pair{"userService", "searchInviteStar"}}) {
    SCOPED_TRACE(search.second);
    auto idsFound = [&](const std::string& keyword) {
      std::vector<std::string> ids;
      const Json reply =
          success(search.first, search.second, {{"keyword", keyword}, {"pageSize", "20"}, {"pageNo", "1"}}, chen);
      for (const auto& u : reply["result"]["list"]) {
        EXPECT_FALSE(u.contains("cellphone")) << u.dump();
        ids.push_back(u.value("userId", ""));
      }
      return ids;
    };
    EXPECT_EQ(idsFound(kZhou.phone), std::vector<std::string>{kZhou.id});
    for (const std::string part : {"1380013800", "38001380", "0138002", "13800138002 ", "8"}) {
      EXPECT_TRUE(idsFound(part).empty()) << part;
    }
  }
  // The participants 林晓 evaluates after her 读书会 with 陈冉 and 周毅, searched as the evaluation page's field
  // offers.
  auto participantsFound = [&](const std::string& keyword) {
    std::vector<std::string> ids;
    const Json reply =
        success("commentService", "getKeepAnAppointment",
                {{"inviteId", "i-3106"}, {"keyword", keyword}, {"pageSize", "20"}, {"pageNo", "1"}}, lin);
    for (const auto& a : reply["result"]["list"]) {
      EXPECT_FALSE(a["applicantUser"].contains("cellphone")) << a.dump();
      ids.push_back(a["applicantUser"].value("userId", ""));
    }
    return ids;
  };
  EXPECT_EQ(participantsFound(kChen.phone), std::vector<std::string>{kChen.id});
  EXPECT_EQ(participantsFound(kZhou.phone), std::vector<std::string>{kZhou.id});
  EXPECT_EQ(participantsFound("陈"), std::vector<std::string>{kChen.id});
  for (const std::string part : {"1380013800", "0138003", "138"}) {
    EXPECT_TRUE(participantsFound(part).empty()) << part;
  }

  // 林晓 follows 周毅 and 王嘉.
  auto numbersIn = [&](const Json& params) {
    std::map<std::string, std::string> numbers;
    const Json reply = success("focusService", "getAllList", params, lin);
    for (const auto& u : reply["result"]) {
      if (u.contains("cellphone")) numbers[u.value("userId", "")] = u.value("cellphone", "");
    }
    return numbers;
  };
  const Json list = {{"userId", kLin.id}, {"type", "focus"}};
  EXPECT_TRUE(numbersIn(list).empty());
  Json searched = list;
  searched["keyword"] = kZhou.phone;
  EXPECT_EQ(numbersIn(searched), (std::map<std::string, std::string>{{kZhou.id, kZhou.phone}}));
  for (const char* part : {"1380013800", "138", "周毅"}) {
    searched["keyword"] = part;
    EXPECT_TRUE(numbersIn(searched).empty()) << part;
  }
}

// An application's words (its message, the proposed time and place) go to its two sides alone; who takes part is
// anyone's to see.
TEST_F(DemoPeople, AnApplicationsWordsGoToItsTwoSidesAlone) {
  // 林晓 takes part in 周毅's 周五晚饭 (i-3105) through a-3, "一起吃饭"; 陈冉 is neither side.
  const Json application = server.world().find("applications", "id", "a-3");
  ASSERT_TRUE(application.is_object());
  const std::string words = application.value("comment", "");
  ASSERT_FALSE(words.empty());
  for (const auto& [who, side] : {std::pair{kZhou, true}, std::pair{kLin, true}, std::pair{kChen, false}}) {
    const std::string token = tokenOf(who);
    const Json details =
        success("inviteService", "getKeepAnAppointmentInfo", {{"inviteId", "i-3105"}, {"userId", who.id}}, token);
    const Json& accepted = details["result"]["anAppointments"];
    EXPECT_EQ(accepted.value("applicant", ""), kLin.id) << who.id;
    EXPECT_EQ(accepted.value("comment", ""), side ? words : "") << who.id;
    EXPECT_EQ(accepted.contains("site"), side) << who.id;
    EXPECT_EQ(accepted.contains("KAASite"), side) << who.id;
    const Json rows = success("inviteService", "getKeepAnAppointmentList", {{"inviteId", "i-3105"}}, token);
    ASSERT_EQ(rows["result"]["list"].size(), 1u) << who.id;
    EXPECT_EQ(rows["result"]["list"][0].value("comment", ""), side ? words : "") << who.id;
  }
}

// A search matches only what its reader may see: as 陈冉, no people search finds 周毅 or 王嘉 by a word of a section
// closed to her, while such a word finds 林晓, whose profile is open to all, and finds 周毅 for 王嘉, to whom his
// application opened his.
TEST_F(DemoPeople, ASearchFindsNobodyByAWordOfASectionClosedToItsReader) {
  const std::string chen = tokenOf(kChen), wang = tokenOf(kWang);
  const struct Search {
    const char* service;
    const char* method;
  } searches[] = {{"focusService", "searchFocus"},
                  {"userService", "searchUser"},
                  {"userService", "searchInviteStar"},
                  {"userService", "getMightWantToSee"}};
  auto found = [&](const std::string& token, const Search& search, const std::string& keyword,
                   const std::string& userId) {
    const Json reply = success(search.service, search.method, {{"keyword", keyword}, {"pageSize", "100"}}, token);
    for (const auto& u : reply["result"]["list"]) {
      if (u.value("userId", "") == userId) return true;
    }
    return false;
  };
  const struct {
    const char* keyword;
    PeopleDemoUser owner;
  } closedWords[] = {{"跑步", kZhou},   {"投资经理", kZhou},   {"投资", kZhou},
                     {"创始人", kWang}, {"连续创业者", kWang}, {"合伙人", kWang}};
  for (const auto& [keyword, owner] : closedWords) {
    ASSERT_NE(stored(owner.id).dump().find(keyword), std::string::npos) << keyword;
    ASSERT_FALSE(demo::gateOpen(server.world(), stored(owner.id), kChen.id)) << owner.id;
    for (const auto& search : searches) {
      EXPECT_FALSE(found(chen, search, keyword, owner.id)) << search.method << " " << keyword;
    }
  }
  EXPECT_TRUE(found(chen, searches[0], "摄影", kLin.id));
  EXPECT_TRUE(found(chen, searches[0], "产品经理", kLin.id));
  EXPECT_TRUE(found(wang, searches[0], "跑步", kZhou.id));
  EXPECT_TRUE(found(wang, searches[0], "投资经理", kZhou.id));
  // Names stay public: every search finds them by a part of the name.
  for (const auto& search : searches) EXPECT_TRUE(found(chen, search, "王", kWang.id)) << search.method;
}

// What is hidden is hidden in every member that tells it: with 王嘉's gate closed to 陈冉, his requirement records of
// sex, education and fixed assets stay with his profile's sections, on his profile and on every row that carries him;
// the public ones (age, referrer) and his certification badges go out. 周毅, to whom the gate is open, reads them all.
TEST_F(DemoPeople, TheRequirementRecordsThatTellAClosedSectionStayWithIt) {
  const std::string chen = tokenOf(kChen), zhou = tokenOf(kZhou);
  auto typesOf = [](const Json& person) {
    std::set<std::string> types;
    for (const auto& r : person.value("userRequirements", Json::array())) types.insert(r.value("requirementType", ""));
    return types;
  };
  auto views = [&](const std::string& token) {
    std::vector<Json> people = {
        success("userService", "getUserHomepage", {{"userId", kWang.id}}, token)["result"]["user"]};
    const Json found = success("userService", "searchUser", {{"keyword", "王嘉"}}, token);
    for (const auto& u : found["result"]["list"]) people.push_back(u);
    EXPECT_EQ(people.size(), 2u);
    return people;
  };
  for (const Json& closed : views(chen)) {
    EXPECT_EQ(typesOf(closed), (std::set<std::string>{"AGE", "REFERRER"})) << closed.dump();
    EXPECT_FALSE(closed.contains("sex"));
    EXPECT_TRUE(closed.value("isRealCar", false));
    EXPECT_TRUE(closed.value("isRealEstate", false));
  }
  for (const Json& open : views(zhou)) {
    EXPECT_EQ(typesOf(open), (std::set<std::string>{"SEX", "AGE", "FIXEDASSETS", "REFERRER"})) << open.dump();
    EXPECT_EQ(open.value("sex", ""), "MALE");
  }
}

// A distance fixes nobody's position: whatever 陈冉 does with her own position, the distances she reads of 周毅 are
// those of his square of the grid, the same wherever in it he stands, so that no run of probes places him closer.
TEST_F(DemoPeople, NoRunOfProbesPlacesAnyoneCloserThanHisSquare) {
  const std::string chen = tokenOf(kChen);
  const Json zhou = stored(kZhou.id);
  const double latitude = std::stod(zhou.value("latitude", "")), longitude = std::stod(zhou.value("longitude", ""));
  // Probes every 230 m across some 2.5 km around him, on grid lines and between them.
  auto probe = [&]() {
    std::vector<std::string> distances;
    for (int dy = -5; dy <= 5; ++dy) {
      for (int dx = -5; dx <= 5; ++dx) {
        const Json at = {{"userId", kChen.id},
                         {"latitude", std::to_string(latitude + dy * 0.0023)},
                         {"longitude", std::to_string(longitude + dx * 0.0023)}};
        success("userService", "changeUserPlace", at, chen);
        std::string seen = "(not listed)";
        const Json found = success("focusService", "searchFocus", {{"keyword", "周毅"}}, chen);
        for (const auto& u : found["result"]["list"]) {
          if (u.value("userId", "") == kZhou.id) seen = u.value("distance", "");
        }
        distances.push_back(seen);
      }
    }
    return distances;
  };
  const std::vector<std::string> where = probe();
  // The probes measure something: his own square reads 100, the others more.
  EXPECT_NE(std::find(where.begin(), where.end(), "100"), where.end());
  EXPECT_GT(std::set<std::string>(where.begin(), where.end()).size(), 2u);
  // Anywhere else in his square (39.95-39.96, 116.29-116.30), the same probes read the same.
  for (const auto& [lat, lon] : {std::pair{"39.9500", "116.2900"}, std::pair{"39.9599", "116.2999"}}) {
    Json moved = zhou;
    moved["latitude"] = lat;
    moved["longitude"] = lon;
    server.world().put("users", "userId", moved);
    EXPECT_EQ(probe(), where) << lat << "," << lon;
  }
  // And what the demo keeps of her own position is its square.
  const Json kept = stored(kChen.id);
  EXPECT_EQ(demo::gridCentre(kept.value("latitude", ""), kept.value("longitude", ""))->latitude,
            kept.value("latitude", ""));
}

TEST(DemoPeopleDistance, APositionIsTheCentreOfItsSquareOfTheGrid) {
  const struct {
    const char* latitude;
    const char* longitude;
    const char* squareLatitude;
    const char* squareLongitude;
  } cases[] = {{"39.9593", "116.2981", "39.955", "116.295"},   {"22.54", "114.05", "22.545", "114.055"},
               {"-33.8688", "151.2093", "-33.865", "151.205"}, {"90", "180", "89.995", "179.995"},
               {"-90", "-180", "-89.995", "-179.995"},         {"0", "-0.001", "0.005", "-0.005"}};
  for (const auto& c : cases) {
    const auto square = demo::gridCentre(c.latitude, c.longitude);
    ASSERT_TRUE(square) << c.latitude << "," << c.longitude;
    EXPECT_EQ(square->latitude, c.squareLatitude) << c.latitude;
    EXPECT_EQ(square->longitude, c.squareLongitude) << c.longitude;
  }
  for (const auto& [latitude, longitude] :
       {std::pair{"", "116.3"}, std::pair{"91", "116.3"}, std::pair{"39.9", "180.5"}, std::pair{"nan", "1"},
        std::pair{"39.9x", "116.3"}}) {
    EXPECT_FALSE(demo::gridCentre(latitude, longitude)) << latitude << "," << longitude;
  }
}

// A list row carries what the rows read of a person, whatever his sections hold: twelve educations of 60 KB each make
// 林晓's profile long, never a list that carries her.
TEST_F(DemoPeople, ARowCarriesWhatRowsReadAndTheProfileTheWholeView) {
  const std::string chen = tokenOf(kChen), lin = tokenOf(kLin);
  Json swollen = stored(kLin.id);
  for (int i = 0; i < 12; ++i) {
    swollen["userEducations"].push_back({{"id", "ed-long-" + std::to_string(i)},
                                         {"grade", "本科"},
                                         {"schoolName", std::string(60 * 1024, 'x')},
                                         {"startTime", "2015"},
                                         {"endTime", "2019"}});
  }
  server.world().put("users", "userId", swollen);
  // What a row may carry: the public members, the sex and the requirement records the view carries, and what each
  // list adds of the reader's relation to him.
  const std::set<std::string> rowMembers = {"userId",
                                            "userName",
                                            "nickName",
                                            "portrait",
                                            "initial",
                                            "age",
                                            "permissionType",
                                            "userScore",
                                            "attentionCount",
                                            "fansCount",
                                            "KAACount",
                                            "inviteCount",
                                            "failsCount",
                                            "leaveEarlyCount",
                                            "salonScore",
                                            "salonCount",
                                            "salonFailsCount",
                                            "salonLateCount",
                                            "salonAttendCount",
                                            "isRealName",
                                            "isRealEducation",
                                            "isRealEstate",
                                            "isRealCar",
                                            "isReferrer",
                                            "sex",
                                            "userRequirements",
                                            "isFocus",
                                            "distance",
                                            "isFocusMe",
                                            "isCancelFocusMe",
                                            "meetingTimes"};
  const Json lists[] = {
      success("userService", "searchUser", {{"keyword", "林晓"}}, chen),
      success("focusService", "searchFocus", {{"keyword", "林晓"}}, chen),
      success("userService", "getMightWantToSee", {{"keyword", "林晓"}}, chen),
      success("userService", "searchInviteStar", {{"keyword", "林晓"}}, chen),
      success("focusService", "getAllList", {{"userId", kChen.id}, {"type", "focus"}}, chen),
      success("inviteService", "searchInvite", {{"keyword", "摄影爱好者沙龙"}, {"pageSize", "100"}}, chen),
  };
  for (const Json& reply : lists) {
    EXPECT_LT(reply.dump().size(), 16u * 1024) << reply.dump().substr(0, 400);
    const Json& list = reply["result"].is_array() ? reply["result"] : reply["result"]["list"];
    ASSERT_FALSE(list.empty()) << reply.dump();
    for (const Json& row : list) {
      const Json& person = row.contains("user") ? row["user"] : row;
      if (person.value("userId", "") != kLin.id) continue;
      for (const auto& [key, value] : person.items()) EXPECT_TRUE(rowMembers.contains(key)) << key;
    }
  }
  // Her profile carries the whole view, to her visitor as to herself.
  for (const auto& token : {chen, lin}) {
    const Json profile = success("userService", "getUserHomepage", {{"userId", kLin.id}}, token)["result"]["user"];
    EXPECT_EQ(profile["userEducations"].size(), 13u);
  }
}

}  // namespace
