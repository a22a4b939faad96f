// The demo server's social world through the client's profile and social service: follows and fans among the four
// demo users, the long album with its paging, deletion and linking, the people search and its hot words, the
// followed people's invitations, the look request the owner receives, and the refusal of a caller acting for another.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "accounts/ITUserService.h"
#include "core/ITServiceCall.h"
#include "invitations/ITInvitationService.h"
#include "net/ITImageResp.h"
#include "profiles/ITMeService.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;

class DemoSocial : public testing_support::DemoServerTest {
 protected:
  static std::vector<std::string> idsOf(const std::vector<ITUser>& users) {
    std::vector<std::string> ids;
    for (const auto& u : users) ids.push_back(u.userId);
    return ids;
  }
  static std::vector<std::string> idsOf(const std::vector<ITUserPhotos>& photos) {
    std::vector<std::string> ids;
    for (const auto& p : photos) ids.push_back(p.photoId);
    return ids;
  }
  ITUser homepage(const std::string& userId) {
    auto reply = ITUserService::getUserHomepageWithUserId(userId, std::nullopt);
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    return reply.result.user;
  }
  // Uploads a picture as the album does and answers the id the server gave it.
  std::string upload() {
    const std::string id = uploadPicture(std::string("\xff\xd8\xff\xe0 picked", 10)).imageId;
    EXPECT_FALSE(id.empty());
    return id;
  }
};

TEST_F(DemoSocial, FollowingChangesBothListsTheCountsAndTheProfile) {
  logIn("13800138001");
  auto focus = ITMeService::getAllListWithType("focus");
  ASSERT_TRUE(focus.isSuccessed()) << focus.code;
  EXPECT_EQ(idsOf(focus.result), (std::vector<std::string>{"u-1002", "u-1004"}));
  auto fans = ITMeService::getAllListWithType("fans").result;
  ASSERT_EQ(idsOf(fans), (std::vector<std::string>{"u-1002", "u-1003", "u-1004"}));
  EXPECT_TRUE(fans[0].isFocusMe);  // she follows 周毅 back
  EXPECT_FALSE(fans[1].isFocusMe);
  EXPECT_EQ(fans[0].meetingTimes, 3);
  EXPECT_EQ(fans[0].userName, "周毅");
  EXPECT_TRUE(fans[0].password.empty());

  ITUser chen = homepage("u-1003");
  EXPECT_FALSE(chen.isFocus);
  EXPECT_TRUE(chen.isFocusMe);
  EXPECT_EQ(chen.fansCount, "0");
  ASSERT_TRUE(ITMeService::focusWithUserId("u-1003", true).isSuccessed());
  ASSERT_TRUE(ITMeService::focusWithUserId("u-1003", true).isSuccessed());  // once is enough
  chen = homepage("u-1003");
  EXPECT_TRUE(chen.isFocus);
  EXPECT_EQ(chen.fansCount, "1");
  EXPECT_EQ(homepage("u-1001").attentionCount, "3");
  EXPECT_EQ(idsOf(ITMeService::getAllListWithType("focus").result),
            (std::vector<std::string>{"u-1002", "u-1004", "u-1003"}));

  logIn("13800138003");
  auto hers = ITMeService::getAllListWithType("fans").result;
  ASSERT_EQ(idsOf(hers), std::vector<std::string>{"u-1001"});
  EXPECT_TRUE(hers[0].isFocusMe);  // 陈冉 follows 林晓 too

  logIn("13800138001");
  ASSERT_TRUE(ITMeService::focusWithUserId("u-1003", false).isSuccessed());
  EXPECT_EQ(homepage("u-1003").fansCount, "0");
  EXPECT_EQ(ITMeService::focusWithUserId("u-9999", true).code, "USER_NOT_EXIST");
  EXPECT_EQ(ITMeService::focusWithUserId("u-1001", true).code, "PARAM_ERROR");
}

TEST_F(DemoSocial, TheLongAlbumPagesByFortyAndLosesAndGainsPhotos) {
  logIn("13800138001");
  auto first = ITMeService::getUserPhotosWithUserId("u-1001", 40, 1);
  ASSERT_TRUE(first.isSuccessed()) << first.code;
  EXPECT_EQ(first.result.pageModel.totalSize, 45);
  EXPECT_EQ(first.result.list.size(), 40u);
  EXPECT_EQ(ITMeService::getUserPhotosWithUserId("u-1001", 40, 2).result.list.size(), 5u);
  auto strip = ITMeService::getUserPhotosWithUserId("u-1001", 3, 1).result.list;
  ASSERT_EQ(idsOf(strip), (std::vector<std::string>{"ph-1", "ph-2", "ph-3"}));
  EXPECT_EQ(strip[0].image, "photo_1001_1.jpg");

  ASSERT_TRUE(ITMeService::deleteUserPhotosWithUserId("u-1001", "ph-1;ph-2").isSuccessed());
  EXPECT_EQ(ITMeService::getUserPhotosWithUserId("u-1001", 3, 1).result.list.front().photoId, "ph-3");
  // Another user's photo in the list deletes nothing.
  EXPECT_EQ(ITMeService::deleteUserPhotosWithUserId("u-1001", "ph-3;ph-4").code, "RECORD_NOT_EXIST");
  EXPECT_EQ(ITMeService::deleteUserPhotosWithUserId("u-1001", "ph-3;no-such-photo").code, "RECORD_NOT_EXIST");
  EXPECT_EQ(ITMeService::getUserPhotosWithUserId("u-1001", 40, 1).result.pageModel.totalSize, 43);

  std::string a = upload(), b = upload();
  ASSERT_TRUE(ITMeService::saveImageCorrelationWithUserId("u-1001", a + ";" + b).isSuccessed());
  auto linked = ITMeService::getUserPhotosWithUserId("u-1001", 3, 1).result.list;
  ASSERT_EQ(linked.size(), 3u);
  EXPECT_EQ(linked[0].image, a + ".jpg");
  EXPECT_EQ(linked[1].image, b + ".jpg");
  EXPECT_EQ(linked[2].photoId, "ph-3");
  EXPECT_EQ(ITMeService::saveImageCorrelationWithUserId("u-1001", "987654").code, "RECORD_NOT_EXIST");
  EXPECT_EQ(homepage("u-1001").photos.size(), 45u);

  // A visitor sees the album and its count; an album of nobody is refused.
  logIn("13800138002");
  EXPECT_EQ(ITMeService::getUserPhotosWithUserId("u-1001", 40, 1).result.pageModel.totalSize, 45);
  EXPECT_EQ(ITMeService::getUserPhotosWithUserId("u-1002", 40, 1).result.list.size(), 1u);
  EXPECT_EQ(ITMeService::getUserPhotosWithUserId("u-9999", 40, 1).code, "USER_NOT_EXIST");
}

TEST_F(DemoSocial, ThePeopleSearchFindsOthersByNameAndTheHotWordsComeFromPageZero) {
  logIn("13800138003");
  auto words = ITMeService::getSearchHotWordsWithPageSize(20, 0);
  ASSERT_TRUE(words.isSuccessed()) << words.code;
  ASSERT_EQ(words.result.list.size(), 8u);
  EXPECT_EQ(words.result.list[0].name, "创业");
  EXPECT_EQ(words.result.list[0].hotWordId, "hw-1");

  auto found = ITMeService::searchFocusWithKeyword(" 周 毅\n", 20, 1).result.list;
  ASSERT_EQ(idsOf(found), std::vector<std::string>{"u-1002"});
  EXPECT_FALSE(found[0].isFocus);
  EXPECT_TRUE(found[0].password.empty());
  auto everyone = ITMeService::searchFocusWithKeyword(std::nullopt, 20, 1).result.list;
  EXPECT_EQ(idsOf(everyone), (std::vector<std::string>{"u-1001", "u-1002", "u-1004"}));  // not herself
  EXPECT_TRUE(everyone[0].isFocus);
  EXPECT_TRUE(ITMeService::searchFocusWithKeyword("没有这个人", 20, 1).result.list.empty());
  // A hot word finds the people whose trade or introduction names it, where she may read them: 林晓's profile is open
  // to all, 周毅's and 王嘉's are closed to her, until 周毅's application to 王嘉's invitation opens his to 王嘉.
  EXPECT_EQ(idsOf(ITMeService::searchFocusWithKeyword("摄影", 20, 1).result.list), std::vector<std::string>{"u-1001"});
  EXPECT_TRUE(ITMeService::searchFocusWithKeyword("投资", 20, 1).result.list.empty());
  EXPECT_TRUE(ITMeService::searchFocusWithKeyword("创业", 20, 1).result.list.empty());
  logIn("13800138004");
  EXPECT_EQ(idsOf(ITMeService::searchFocusWithKeyword("投资", 20, 1).result.list), std::vector<std::string>{"u-1002"});
}

// The invitations of the people one follows are counted for him, without another's direct invitation: 陈冉 follows
// 林晓 and 王嘉, 周毅 林晓, 林晓 周毅 and 王嘉, whose direct invitation of her she counts.
TEST_F(DemoSocial, TheFollowedPeoplesInvitationsAreCountedWithoutAnothersDirectOne) {
  const auto countOf = [this](const char* phone) {
    const ITUser me = logIn(phone);
    auto reply = ITMeService::getConcernedInviteCountWithUserId(me.userId);
    EXPECT_TRUE(reply.isSuccessed()) << reply.code;
    return reply.result;
  };
  // The invitations the publishers published, as the world holds them: the ordinary ones, and the direct ones
  // addressed to the reader.
  const auto published = [this](std::initializer_list<const char*> publishers, const std::string& reader) {
    int count = 0;
    for (const auto& invitation : server.world().records("invites")) {
      const std::string publisher = invitation.value("userId", "");
      if (invitation.value("inviteType", "") == "special" && invitation.value("toId", "") != reader) continue;
      if (std::find(publishers.begin(), publishers.end(), publisher) != publishers.end()) ++count;
    }
    EXPECT_GT(count, 0);
    return count;
  };
  const int chen = published({"u-1001", "u-1004"}, "u-1003"), zhou = published({"u-1001"}, "u-1002");
  EXPECT_EQ(countOf("13800138003"), std::to_string(chen));
  EXPECT_EQ(countOf("13800138002"), std::to_string(zhou));
  // 林晓 counts the direct invitations 周毅 and 王嘉 sent her.
  const int lin = published({"u-1002", "u-1004"}, "u-1001");
  EXPECT_GT(lin, published({"u-1002", "u-1004"}, ""));
  EXPECT_EQ(countOf("13800138001"), std::to_string(lin));

  // 林晓 invites 周毅 through his profile: he counts it, 陈冉 does not.
  logIn("13800138001");
  ASSERT_TRUE(ITInvitationService::directInviteWithUserId("FindFund", "私下聊聊", "2030-08-01 10:00:00",
                                                          "2030-08-01 12:00:00", "special", "AA", "m-2001", "",
                                                          "u-1002", "special", "")
                  .isSuccessed());
  EXPECT_EQ(countOf("13800138002"), std::to_string(zhou + 1));
  EXPECT_EQ(countOf("13800138003"), std::to_string(chen));
  EXPECT_EQ(ITMeService::getConcernedInviteCountWithUserId("u-1001").code, "NO_PERMISSION");
}

TEST_F(DemoSocial, TheOwnerOfAHiddenProfileGetsAMessageAndHisYesOpensIt) {
  logIn("13800138003");
  EXPECT_FALSE(ITUserService::getUserHomepageWithUserId("u-1004", std::nullopt).result.isPass);
  ASSERT_TRUE(ITMeService::requestLookInformationMessageWithFromId("u-1004").isSuccessed());
  std::vector<Json> requests;
  for (const auto& m : server.world().records("messages")) {
    if (m.value("type", "") == "RequestLookInformation" && m.value("fromId", "") == "u-1003") requests.push_back(m);
  }
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].value("toId", ""), "u-1004");
  EXPECT_EQ(requests[0].value("status", ""), "audit");
  EXPECT_EQ(requests[0].value("isRead", ""), "0");
  EXPECT_EQ(ITMeService::requestLookInformationMessageWithFromId("u-9999").code, "USER_NOT_EXIST");
  EXPECT_FALSE(ITUserService::getUserHomepageWithUserId("u-1004", std::nullopt).result.isPass);

  // The owner's yes, as the message centre writes it.
  requests[0]["status"] = "accepted";
  server.world().put("messages", "id", requests[0]);
  EXPECT_TRUE(ITUserService::getUserHomepageWithUserId("u-1004", std::nullopt).result.isPass);
}

// The wire record of a user as the logged-in caller receives it from the homepage, `permission` word included.
Json homepageWire(const std::string& userId, const std::string& permission = "") {
  auto reply =
      ITServiceCall::exchange("userService", "getUserHomepage", Json{{"userId", userId}, {"permission", permission}});
  return reply.json() ? *reply.json() : Json();
}

// Another's record carries neither his mobile number (nor his referrer's) nor the position his phone reported.
void expectNoNumberOrPosition(const Json& user) {
  for (const char* key : {"cellphone", "accountNo", "referrer", "latitude", "longitude"}) {
    EXPECT_FALSE(user.contains(key)) << key << " in " << user.dump();
  }
}

// A visitor receives the restricted sections of a profile only through a gate the server's own records open: the
// owner's choice, his yes to a look request, a recorded answer, his standing requirements met by the visitor's own
// profile, or his application to what the visitor published. The word `permission` opens nothing, and no reply carries
// another's number or position.
TEST_F(DemoSocial, AVisitorReceivesOnlyWhatHisGateLetsHimSee) {
  // 林晓 shows her profile only to men.
  logIn("13800138001");
  ASSERT_TRUE(ITUserService::updatePermissionWithUserId("u-1001", "conditions").isSuccessed());
  ASSERT_TRUE(
      ITMeService::saveVarudaZequirementWithUserId("u-1001", "f076f3d1-bdda-4a2f-ab34-9256d6a7804b").isSuccessed());
  struct Case {
    const char* viewer;
    const char* owner;
    bool open;
  };
  const Case cases[] = {
      {"13800138003", "u-1001", false},  // a woman, against her conditions
      {"13800138004", "u-1001", true},   // a man meets them
      {"13800138003", "u-1002", false},  // a question she never answered
      {"13800138003", "u-1004", false},  // a look request never made
      {"13800138001", "u-1003", true},   // conditions, none standing
      {"13800138002", "u-1004", true},   // 王嘉 took seats at 周毅's salons
  };
  for (const auto& c : cases) {
    logIn(c.viewer);
    for (const char* word : {"", "permission"}) {
      const Json reply = homepageWire(c.owner, word);
      SCOPED_TRACE(std::string(c.viewer) + " on " + c.owner + " with \"" + word + "\"");
      ASSERT_EQ(reply.value("code", ""), "SUCCESS") << reply.dump();
      const Json& user = reply["result"]["user"];
      EXPECT_EQ(reply["result"].value("isPass", !c.open), c.open);
      expectNoNumberOrPosition(user);
      for (const char* section : {"introduce", "userEducations", "userWordExperiences", "occupation", "birthday",
                                  "nativePlace", "currentProfession", "interestedIndustry", "visitingCardId"}) {
        if (!c.open) {
          EXPECT_FALSE(user.contains(section)) << section;
        }
      }
      for (const auto& r : user.value("userRequirements", Json::array())) {
        if (!c.open) {
          EXPECT_NE(r.value("requirementType", ""), "FIXEDASSETS") << r.dump();
        }
      }
      EXPECT_EQ(user.value("userName", "").empty(), false);
    }
  }
  // An open gate shows what the closed one hid.
  logIn("13800138004");
  EXPECT_EQ(homepageWire("u-1001")["result"]["user"].value("introduce", ""), "喜欢摄影和咖啡，周末常去看展。");
  // The owner sees his whole record.
  logIn("13800138001");
  const Json own = homepageWire("u-1001")["result"]["user"];
  EXPECT_EQ(own.value("cellphone", ""), "13800138001");
  EXPECT_TRUE(own.contains("introduce"));
}

// The people searches and suggestions show each person's distance, worked out by the server from where the searcher's
// phone last reported him, never the person's own position or number; nor do the follow lists carry numbers.
TEST_F(DemoSocial, PeopleFoundCarryADistanceButNoPositionOrNumber) {
  logIn("13800138003");
  auto wire = [](const char* service, const char* method, const Json& params) {
    auto reply = ITServiceCall::exchange(service, method, params);
    return reply.json() ? *reply.json() : Json();
  };
  // Naming a point in Shenzhen's Futian, a few hundred metres from 王嘉.
  const Json suggested = wire("userService", "getMightWantToSee",
                              {{"latitude", "22.5431"},
                               {"longitude", "114.0629"},
                               {"pageSize", "20"},
                               {"pageNo", "1"},
                               {"keyword", ""},
                               {"code", "440300"}});
  const Json searched = wire("userService", "searchUser", {{"keyword", "王"}, {"pageSize", "20"}, {"pageNo", "1"}});
  const Json focused = wire("focusService", "searchFocus", {{"keyword", "王"}, {"pageSize", "20"}, {"pageNo", "1"}});
  for (const Json* reply : {&suggested, &searched, &focused}) {
    ASSERT_EQ(reply->value("code", ""), "SUCCESS") << reply->dump();
    ASSERT_FALSE((*reply)["result"]["list"].empty()) << reply->dump();
    for (const auto& user : (*reply)["result"]["list"]) expectNoNumberOrPosition(user);
  }
  auto distanceToWang = [](const Json& reply) {
    for (const auto& user : reply["result"]["list"]) {
      if (user.value("userId", "") == "u-1004") return std::stol(user.value("distance", "-1"));
    }
    return -1L;
  };
  // Whatever point the suggestions name: 陈冉's phone last reported her in Shanghai, some 1200 km from 王嘉.
  EXPECT_NEAR(distanceToWang(suggested) / 1000, 1200, 100);
  EXPECT_EQ(distanceToWang(focused), distanceToWang(suggested));

  const Json fans = wire("focusService", "getAllList", {{"userId", "u-1003"}, {"type", "focus"}});
  ASSERT_FALSE(fans["result"].empty()) << fans.dump();
  for (const auto& user : fans["result"]) expectNoNumberOrPosition(user);
}

// Every call that acts for a user or reads what only he may see, made with another user's token, is refused.
TEST_F(DemoSocial, AnotherUsersTokenGetsNoPermission) {
  logIn("13800138003");
  struct Case {
    const char* service;
    const char* method;
    Json params;
  };
  const Case cases[] = {
      {"focusService", "focus", {{"userId", "u-1004"}, {"visitorId", "u-1001"}, {"isFocus", "0"}}},
      {"focusService", "getAllList", {{"userId", "u-1001"}, {"type", "fans"}}},
      {"imageInfoService", "deleteUserPhotos", {{"userId", "u-1001"}, {"id", "ph-1"}}},
      {"imageInfoService", "saveImageCorrelation", {{"userId", "u-1001"}, {"imageId", "1"}}},
      {"inviteService", "getConcernedInviteCount", {{"userId", "u-1001"}}},
      {"messageService", "requestLookInformationMessage", {{"fromId", "u-1001"}, {"toId", "u-1004"}}},
      {"userService", "getUserHomepage", {{"userId", "u-1001"}, {"visitorId", "u-1001"}, {"permission", ""}}},
  };
  size_t follows = server.world().records("follows").size();
  size_t photos = server.world().records("userPhotos").size();
  size_t messages = server.world().records("messages").size();
  for (const auto& c : cases) {
    auto reply = ITModelMapper::map<ITBaseResponse>(ITServiceCall::exchange(c.service, c.method, c.params));
    EXPECT_EQ(reply.code, "NO_PERMISSION") << c.method;
  }
  EXPECT_EQ(server.world().records("follows").size(), follows);
  EXPECT_EQ(server.world().records("userPhotos").size(), photos);
  EXPECT_EQ(server.world().records("messages").size(), messages);
}

}  // namespace
