// The own profile's three editors reached from the me page, walked against the demo server: the introduction, a new
// education and a new work experience are each saved once, their editor closes once, and the profile shows them.

#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

// How often the text stands in the output.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ItclientEditorsWalk, TheIntroductionEducationAndWorkEditorsSaveOnceAndTheProfileShowsThem) {
  testing_support::ItclientRun run = testing_support::runWalk("editors-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // Each save says so once, and its editor closes onto the profile, which shows the saved entry once.
  EXPECT_EQ(count(out, "toast: <icon_complete> \"保存成功\""), 3u) << out;
  const std::string afterIntro = commandOutput(out, "screen", 0);
  EXPECT_NE(afterIntro.find("screen: ITUserInfoViewController"), std::string::npos) << afterIntro;
  EXPECT_NE(afterIntro.find("#introduceLbl \"周末跑步，工作日做投资，也爱读历史书。\""), std::string::npos)
      << afterIntro;
  const std::string afterEdu = commandOutput(out, "screen", 1);
  EXPECT_NE(afterEdu.find("screen: ITUserInfoViewController"), std::string::npos) << afterEdu;
  EXPECT_EQ(count(afterEdu, "#schoolNameLbl \"南京大学\""), 1u) << afterEdu;
  // The seeded education reads as one the editor saved: its years alone.
  EXPECT_NE(afterEdu.find("#periodLbl \"2015~2019\""), std::string::npos) << afterEdu;
  const std::string afterWork = commandOutput(out, "screen", 2);
  EXPECT_NE(afterWork.find("screen: ITUserInfoViewController"), std::string::npos) << afterWork;
  EXPECT_EQ(count(afterWork, "#companyNameLbl \"杭州西湖书店\""), 1u) << afterWork;
  EXPECT_EQ(count(afterWork, "#occupationNameLbl \"店长\""), 1u) << afterWork;
  EXPECT_EQ(out.find("demo1234"), std::string::npos);
}

}  // namespace
