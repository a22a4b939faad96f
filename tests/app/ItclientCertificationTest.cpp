#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "support/ItclientRun.h"
#include "support/TestApp.h"

namespace {

// Runs the built simulator on the walk's script in a fresh home against its own demo server; its output.
std::string runWalk(const std::filesystem::path& script, int& exitCode) {
  auto dir = testing_support::makeTempDir("itclient-cert-");
  std::string command = "env -u IT_SERVER_HOST -u IT_PHOTOS_FOLDER '" + std::string(IT_BINARY_DIR) +
                        "/src/itclient' --home '" + (dir / "home").string() + "' --script '" + script.string() +
                        "' 2>/dev/null </dev/null";
  std::string output;
  exitCode = -1;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = ::pclose(pipe);
    if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return output;
}

}  // namespace

TEST(ItclientCertification, TheRealNameFormFilledWithLibraryPicturesLeavesTheRecordUnderReview) {
  int exitCode = 0;
  std::string output =
      runWalk(std::filesystem::path(IT_SOURCE_DIR) / "tests" / "app" / "certification-walk.txt", exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  // Every control the walk's screens show can be tapped by a reference and is known by a label or picture.
  EXPECT_EQ(testing_support::unreachableControls(output), std::vector<std::string>{});
  EXPECT_NE(output.find("> tap nameBtn\nscreen: ITRealNameViewController \"实名认证\""), std::string::npos) << output;
  // The echo masks the identity number as the log does.
  EXPECT_NE(output.find("> type idcardnumberText ********\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("> type idcardnumberText 3101"), std::string::npos) << output;
  const size_t last = output.rfind("> screen\n");
  ASSERT_NE(last, std::string::npos) << output;
  EXPECT_NE(output.find("screen: ITCertificationViewController \"资质认证\"", last), std::string::npos) << output;
  EXPECT_NE(output.find("#namLbl \"待审核\"", last), std::string::npos) << output;
}
