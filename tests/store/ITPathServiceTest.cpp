/*
 * Checks ITPathService, which builds paths under the app's documents folder. It answers an empty
 * optional for any name that is not one plain path component. Asking for a user's folder or its
 * cache folder creates nothing. After the calls in the first test, the photo, things, user and
 * cache folders all exist with owner-only permissions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/foundation/AppHome.h"
#include "store/ITPathService.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Every path under root, as a set so two scans compare regardless of visiting order.
std::set<fs::path> everythingUnder(const fs::path& root) {
  std::set<fs::path> all;
  for (const auto& entry : fs::recursive_directory_iterator(root)) all.insert(entry.path());
  return all;
}

TEST(PathServiceTest, PathsLieInDocumentsAndFoldersAreOwnerOnly) {
  testing_support::TestApp app;
  fs::path docs = app.app().home().documents();
  EXPECT_EQ(ITPathService::pathForUserId("u1"), (docs / "u1").string());
  EXPECT_EQ(ITPathService::pathForCacheDataFileOfUser("u1"), (docs / "u1" / "cache").string());
  // Computing a user's paths creates no folder.
  EXPECT_FALSE(fs::exists(docs / "u1"));

  EXPECT_EQ(ITPathService::pathForFilePath("photo", "a.jpg"), (docs / "photo" / "a.jpg").string());
  EXPECT_EQ(ITPathService::pathForPathName("things"), (docs / "things").string());
  // The cache path is an optional; it is dereferenced here because u1 is a valid name.
  ASSERT_TRUE(ITPathService::checkAndMakePathsForUser(*ITPathService::pathForCacheDataFileOfUser("u1")));
  for (const auto& dir : {docs / "photo", docs / "things", docs / "u1", docs / "u1" / "cache"}) {
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
    // Only the owner may read, write or enter each folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
  }
}

TEST(PathServiceTest, NamesThatAreNotOnePlainComponentTouchNothing) {
  testing_support::TestApp app;
  fs::path outer = app.homePath();  // the app home lives in outer/app
  auto before = everythingUnder(outer);
  // Parent steps, separators of either kind, dot names and the empty string are refused, whether
  // used as user id, folder or file name.
  for (std::string bad : {"../x", "a/b", "..", ".", "", "../../etc", "x\\y"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ITPathService::pathForUserId(bad));
    EXPECT_FALSE(ITPathService::pathForCacheDataFileOfUser(bad));
    EXPECT_FALSE(ITPathService::pathForPathName(bad));
    EXPECT_FALSE(ITPathService::pathForFilePath(bad, "f.jpg"));
    EXPECT_FALSE(ITPathService::pathForFilePath("photo", bad));
  }
  // Nothing under the outer folder was created or removed.
  EXPECT_EQ(everythingUnder(outer), before);
}

TEST(PathServiceTest, FileNameHelpers) {
  // Each slash of the URL becomes a percent sign.
  EXPECT_EQ(ITPathService::fileNameForUrlStr("http://h/a/b.jpg"), "http:%%h%a%b.jpg");
  struct {
    const char *suffix, *name, *expected;
  } cases[] = {
      {"_s", "a.jpg", "a_s.jpg"}, {"_s", "a", "a_s"}, {"_s", "a.b.png", "a.b_s.png"}, {"_s", ".plist", ".plist_s"}};
  // The suffix goes before the last extension; a name with no dot, or with only a leading one,
  // gets it at the end.
  for (const auto& c : cases) EXPECT_EQ(ITPathService::fileNameByAppending(c.suffix, c.name), c.expected) << c.name;
}

TEST(PathServiceTest, FileSizeIsZeroWhenNothingIsThere) {
  testing_support::TestApp app;
  auto path = *ITPathService::pathForFilePath("photo", "x.jpg");
  // A missing file reports size zero rather than failing.
  EXPECT_EQ(ITPathService::fileSizeAtPath(path), 0u);
  // The write succeeds, so the photo folder is already there once its file path has been asked
  // for.
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("12345", f);
  std::fclose(f);
  EXPECT_EQ(ITPathService::fileSizeAtPath(path), 5u);
}

}  // namespace
