/*
 * Runs the certification walk and checks its transcript. The name button must open the real-name
 * form, and the typed identity number must be echoed as asterisks, never as its digits. The final
 * screen must be the certification page showing "待审核".
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientCertification, TheRealNameFormFilledWithLibraryPicturesLeavesTheRecordUnderReview) {
  const testing_support::ItclientRun run = testing_support::runWalk("certification-walk.txt");
  const std::string& output = run.output;
  EXPECT_EQ(run.exitCode, 0) << output;
  EXPECT_NE(output.find("> tap nameBtn\nscreen: ITRealNameViewController \"实名认证\""), std::string::npos) << output;
  // The echo masks the identity number as the log does.
  EXPECT_NE(output.find("> type idcardnumberText ********\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("> type idcardnumberText 3101"), std::string::npos) << output;
  const size_t last = output.rfind("> screen\n");
  ASSERT_NE(last, std::string::npos) << output;
  EXPECT_NE(output.find("screen: ITCertificationViewController \"资质认证\"", last), std::string::npos) << output;
  EXPECT_NE(output.find("#namLbl \"待审核\"", last), std::string::npos) << output;
}
