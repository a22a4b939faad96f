/*
 * Pins how the user model turns its stored sex and name into words to show and words to send, how
 * it trims an introduction, and how the model mapper fills login, user and list replies from JSON.
 * The sex and name checks run each case through both the instance getters and the static forms, so
 * the two must agree. The mapping tests cover JSON values read into fields of another type, nested
 * element models, absent or unknown keys, and a client-only field that a reply cannot set.
 */
#include <gtest/gtest.h>

#include "accounts/ITLoginResp.h"
#include "accounts/ITUser.h"
#include "invitations/ITVarudazStarResp.h"
#include "net/ITBaseModel.h"
#include "profiles/ITIndustryResponse.h"
#include "profiles/ITSeePeopleResp.h"
#include "profiles/ITUserInfoResp.h"

namespace {

// Each row is a stored value, the word shown and the word sent. Blank or whitespace-only values,
// the service words and the display words all fold into the same three pairs. Anything else, such
// as lowercase "male", is shown as stored and sent as an empty string, so matching is exact and
// case-sensitive.
TEST(UserTest, SexDisplayAndWireWords) {
  struct {
    const char* stored;
    const char* display;
    const char* wire;
  } cases[] = {
      {"", "未知", "SECRET"},     {"  \n", "未知", "SECRET"},   {"MALE", "男", "MALE"},
      {"FEMALE", "女", "FEMALE"}, {"SECRET", "未知", "SECRET"}, {"男", "男", "MALE"},
      {"女", "女", "FEMALE"},     {"未知", "未知", "SECRET"},   {"male", "male", ""},
  };
  for (const auto& c : cases) {
    ITUser u;
    u.sex = c.stored;
    EXPECT_EQ(u.getterNewSex(), c.display) << c.stored;
    EXPECT_EQ(u.getSexBySevice(), c.wire) << c.stored;
    // The static form takes the raw string and must give the same wire word as the instance method
    // on a user holding it.
    EXPECT_EQ(ITUser::getSexBySevice(c.stored), c.wire) << c.stored;
  }
}

TEST(UserTest, NameToSendAndNameShown) {
  // A name equal to the placeholder "未设置", or made only of spaces, is sent as an empty string,
  // while a real name passes through unchanged.
  EXPECT_EQ(ITUser::getNameByService("未设置"), "");
  EXPECT_EQ(ITUser::getNameByService("  "), "");
  EXPECT_EQ(ITUser::getNameByService("张三"), "张三");
  ITUser u;
  // A fresh user has no name, so the getter shows the placeholder instead of an empty string.
  EXPECT_EQ(u.getterUserName(), "未设置");
  u.userName = "李四";
  EXPECT_EQ(u.getterUserName(), "李四");
  EXPECT_EQ(u.getNameByService(), "李四");
}

// Trimming removes ASCII spaces, tabs and the ideographic space U+3000 from both ends. A value
// made only of spaces is kept as given, and a trailing newline survives.
TEST(UserTest, IntroductionIsTrimmedOfSpacesAndTabsButNotLineBreaks) {
  struct {
    const char* given;
    const char* stored;
  } cases[] = {
      {" \thello world \t", "hello world"},
      {"   ", "   "},
      {"\u3000你好\u3000", "你好"},
      {"line\n", "line\n"},
  };
  for (const auto& c : cases) {
    ITUser u;
    u.setIntroduce(c.given);
    EXPECT_EQ(u.introduce, c.stored) << c.given;
  }
}

TEST(UserMappingTest, LoginReplyFillsTheUserWithItsElementModels) {
  // The reply mixes JSON types on purpose. The number 12 lands in a string field as "12", "true"
  // and the number 1 both read as true, "no" reads as false, "12.50" becomes 12.5 and "3" becomes
  // the integer 3. unknownKey is ignored, and editPhotos true is not taken up.
  auto reply = ITModelMapper::map<ITLoginResp>(R"({"code":"SUCCESS","msg":"","result":{
      "userId":"u1","fansCount":12,"isRealName":"true","isRealCar":1,"isFocus":"no","userBalance":"12.50",
      "meetingTimes":"3","KAACount":"4","invitenumber":7,"unknownKey":"x",
      "photos":[{"id":"p1","image":"a.jpg","type":"USER"}],
      "userEducations":[{"id":"e1","grade":"本科","schoolName":"S","startTime":"2001","endTime":"2005"}],
      "userWordExperiences":[{"id":"w1","companyName":"C","occupationName":"O","workingHours":"3"}],
      "interestedIndustry":[{"professionId":"i1","name":"IT"},{"professionId":"i2","name":"金融"}],
      "currentProfession":{"professionId":"i3","name":"教育"},
      "userRequirements":[{"id":"r1","requirementId":"178f3c85","requirementName":"有车",
                           "requirementType":"FIXEDASSETS","enabled":"1"}],
      "editPhotos":true}})");
  ASSERT_TRUE(reply.isSuccessed());
  const ITUser& u = reply.result;
  EXPECT_EQ(u.userId, "u1");
  EXPECT_EQ(u.fansCount, "12");
  EXPECT_EQ(u.invitenumber, "7");
  EXPECT_TRUE(u.isRealName);
  EXPECT_TRUE(u.isRealCar);
  EXPECT_FALSE(u.isFocus);
  EXPECT_DOUBLE_EQ(u.userBalance, 12.5);
  EXPECT_EQ(u.meetingTimes, 3);
  EXPECT_EQ(u.KAACount, "4");
  ASSERT_EQ(u.photos.size(), 1u);
  // Element keys are renamed on the way in: "id" fills photoId here, then educationsId,
  // wordExperiencesId and selectid below, and "professionId" fills ids.
  EXPECT_EQ(u.photos[0].photoId, "p1");
  EXPECT_EQ(u.photos[0].image, "a.jpg");
  ASSERT_EQ(u.userEducations.size(), 1u);
  EXPECT_EQ(u.userEducations[0].educationsId, "e1");
  EXPECT_EQ(u.userEducations[0].schoolName, "S");
  ASSERT_EQ(u.userWordExperiences.size(), 1u);
  EXPECT_EQ(u.userWordExperiences[0].wordExperiencesId, "w1");
  EXPECT_EQ(u.userWordExperiences[0].workingHours, "3");
  ASSERT_EQ(u.interestedIndustry.size(), 2u);
  EXPECT_EQ(u.interestedIndustry[1].ids, "i2");
  // currentProfession is present because its key is in the reply; the next test shows it empty
  // when the key is absent.
  ASSERT_TRUE(u.currentProfession);
  EXPECT_EQ(u.currentProfession->name, "教育");
  ASSERT_EQ(u.userRequirements.size(), 1u);
  EXPECT_EQ(u.userRequirements[0].selectid, "r1");
  EXPECT_EQ(u.userRequirements[0].requirementType, "FIXEDASSETS");
  // Edit marks live on the client only.
  EXPECT_FALSE(u.editPhotos);
}

// With only userId given, sex falls back to the unknown display word and "SECRET" on the wire, the
// profession stays empty and the collections stay empty, and the mapping does not fail.
TEST(UserMappingTest, MissingKeysLeaveTheUserUnset) {
  auto user = ITModelMapper::map<ITUser>(R"({"userId":"u1"})");
  EXPECT_EQ(user.getterNewSex(), "未知");
  EXPECT_EQ(user.getSexBySevice(), "SECRET");
  EXPECT_FALSE(user.currentProfession);
  EXPECT_TRUE(user.photos.empty());
}

TEST(UserMappingTest, ListRepliesMapTheirPagesAndElements) {
  // List replies share a pageModel-plus-list shape. The string totalSize "2" becomes the number 2,
  // and a reply without pageModel leaves pageNo at 0.
  auto stars = ITModelMapper::map<ITVarudazStarResp>(R"({"code":"SUCCESS","result":{
      "pageModel":{"pageNo":1,"totalSize":"2","pageSize":20},
      "list":[{"userId":"s1","userName":"Star","isActive":"true","orderBy":"1","createdTime":"2016-01-01 00:00:00"}]}})");
  EXPECT_EQ(stars.result.pageModel.totalSize, 2);
  ASSERT_EQ(stars.result.list.size(), 1u);
  EXPECT_EQ(stars.result.list[0].userName, "Star");
  EXPECT_TRUE(stars.result.list[0].isActive);
  EXPECT_EQ(stars.result.list[0].createdTime, "2016-01-01 00:00:00");

  auto people = ITModelMapper::map<ITSeePeopleResp>(R"({"result":{"list":[{"userId":"a"},{"userId":"b"}]}})");
  ASSERT_EQ(people.result.list.size(), 2u);
  EXPECT_EQ(people.result.list[1].userId, "b");
  EXPECT_EQ(people.result.pageModel.pageNo, 0);

  auto industries = ITModelMapper::map<ITIndustryResponse>(R"({"result":{"list":[{"professionId":"7","name":"IT"}]}})");
  ASSERT_EQ(industries.result.list.size(), 1u);
  EXPECT_EQ(industries.result.list[0].ids, "7");

  // isPass given as the number 1 reads as true, as isRealCar did above.
  auto home = ITModelMapper::map<ITUserInfoResp>(R"({"result":{"user":{"userId":"h"},"isPass":1}})");
  EXPECT_EQ(home.result.user.userId, "h");
  EXPECT_TRUE(home.result.isPass);
}

}  // namespace
