/*
 * Runs the album walk script through the client and reads its transcript, where each command is
 * echoed as "> command" and followed by what it produced. screenAfter cuts out the text after the
 * nth echo of a command, and photos counts the photo views in such a cut. Together they show that
 * the album opens, that two photos picked from the library raise the count by two and one deletion
 * lowers it by one, that the basic-information save is first refused and then accepted, and that
 * the log records a successful save.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientAlbumWalk, TheOwnerAddsAndDeletesPhotosAndEditsBasicInformation) {
  auto run = testing_support::runWalk("album-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  // The screen that followed the n-th (from 1) run of a command.
  auto screenAfter = [&](const std::string& command, int nth = 1) {
    size_t at = std::string::npos;
    // The first search starts at 0 and each later one at one past the previous hit, so nth=2 finds
    // the second echo.
    for (int k = 0; k < nth; ++k) at = run.output.find("> " + command + "\n", at == std::string::npos ? 0 : at + 1);
    // Fewer echoes than asked for yield an empty string, so the checks fail without a bad substr.
    if (at == std::string::npos) return std::string();
    const size_t end = run.output.find("\n> ", at + 1);
    // When no later echo follows, the cut runs to the end of the output.
    return run.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
  };
  auto photos = [](const std::string& screen) {
    size_t n = 0;
    for (size_t p = screen.find("ITUserPhotoView #"); p != std::string::npos;
         p = screen.find("ITUserPhotoView #", p + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_NE(screenAfter("tap photoView").find("screen: ITUserPhotosViewController \"相册\""), std::string::npos)
      << run.output;
  // The baseline is the photo count on the screen after the second "wait 2".
  const size_t before = photos(screenAfter("wait 2", 2));
  EXPECT_NE(screenAfter("select tableView 0").find("screen: GPAssetCollectionViewController \"相机胶卷\""),
            std::string::npos)
      << run.output;
  EXPECT_NE(screenAfter("tap photo3.png").find("\"完成(2/9)\""), std::string::npos) << run.output;
  EXPECT_NE(screenAfter("tap rightBtn").find("\"保存成功\""), std::string::npos) << run.output;
  // The two photos picked ("完成(2/9)") raise the count by two. After the deletion it stands at the
  // baseline plus one.
  EXPECT_EQ(photos(screenAfter("wait 4", 1)), before + 2) << run.output;
  EXPECT_NE(screenAfter("tap confirmDeleteBtn").find("\"删除成功\""), std::string::npos) << run.output;
  EXPECT_EQ(photos(screenAfter("wait 4", 2)), before + 1) << run.output;

  EXPECT_NE(screenAfter("tap basicEditUserBtn").find("screen: ITEditUserInofViewController \"基本信息\""),
            std::string::npos)
      << run.output;
  // The first save is refused with a prompt for the missing field, and the second succeeds.
  EXPECT_NE(screenAfter("tap 保存", 1).find("\"请输入职业\""), std::string::npos) << run.output;
  EXPECT_NE(screenAfter("tap 保存", 2).find("\"保存成功\""), std::string::npos) << run.output;
  // The last "> screen" echo gives the profile as the walk ends.
  const size_t last = run.output.rfind("> screen");
  ASSERT_NE(last, std::string::npos) << run.output;
  const std::string profile = run.output.substr(last);
  EXPECT_NE(profile.find("screen: ITUserInfoViewController"), std::string::npos) << profile;
  for (const char* shown : {"\"周小毅\"", "\"女\"", "\"设计师\"", "河北省"}) {
    EXPECT_NE(profile.find(shown), std::string::npos) << shown << "\n" << profile;
  }
  const size_t saved = run.log.find("updateEssentialInformation");
  ASSERT_NE(saved, std::string::npos) << run.log;
  // "SUCCESS" is searched for only after the save call, so it belongs to that call.
  EXPECT_NE(run.log.find("SUCCESS", saved), std::string::npos);
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}
