#include "accounts/ITUser.h"

#include <gtest/gtest.h>

namespace {

TEST(UserTest, SexDisplayAndWireWords) {
  struct {
    const char* stored;
    const char* display;
    const char* wire;
  } cases[] = {
      {"", "未知", "SECRET"},       {"  \n", "未知", "SECRET"},  {"MALE", "男", "MALE"},
      {"FEMALE", "女", "FEMALE"},   {"SECRET", "未知", "SECRET"}, {"男", "男", "MALE"},
      {"女", "女", "FEMALE"},       {"未知", "未知", "SECRET"},   {"male", "male", ""},
  };
  for (const auto& c : cases) {
    ITUser u;
    u.sex = c.stored;
    EXPECT_EQ(u.getterNewSex(), c.display) << c.stored;
    EXPECT_EQ(u.getSexBySevice(), c.wire) << c.stored;
    EXPECT_EQ(ITUser::getSexBySevice(c.stored), c.wire) << c.stored;
  }
}

TEST(UserTest, NameToSendAndNameShown) {
  EXPECT_EQ(ITUser::getNameByService("未设置"), "");
  EXPECT_EQ(ITUser::getNameByService("  "), "");
  EXPECT_EQ(ITUser::getNameByService("张三"), "张三");
  ITUser u;
  EXPECT_EQ(u.getterUserName(), "未设置");
  u.userName = "李四";
  EXPECT_EQ(u.getterUserName(), "李四");
  EXPECT_EQ(u.getNameByService(), "李四");
}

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

}  // namespace
