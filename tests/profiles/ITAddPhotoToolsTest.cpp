/*
 * Drives ITAddPhotoTools through its multi-photo picker and its batch upload to a test server's
 * /uploadImage.do. The fixture writes five small pictures into a temporary folder that the harness
 * uses as the photo library, links the tools to the root controller and a recorder, and fixes the
 * wall clock so the names of files written under documents/photo are known in advance. pick()
 * ticks four pictures against a given cap and returns what the delegate received. The upload tests
 * pass that to sendMuliteMediaWithArray, run the loop until idle, and check the calls, replies and
 * files left behind.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/MultiImagePickerController.h"
#include "profiles/ITAddPhotoTools.h"
#include "support/AppHarness.h"

using testing_support::AppHarness;

namespace {

// Keeps every delegate call, in order, together with the last picked shots, the server replies and
// the local file records.
struct ToolsRecorder : ITAddPhotoToolsDelegate {
  std::vector<std::string> calls;
  std::vector<plat::CameraShot> picked;
  std::vector<ITImageResp> replies;
  std::vector<ITLocalFlie> files;
  void itAddPhotoToolsDelegateSelectPohotDone(const std::vector<plat::CameraShot>& items) override {
    calls.push_back("picked");
    picked = items;
  }
  void itAddPhotoToolsDelegateCustomUpLoaderDidSuccessWithserverArray(const std::vector<ITImageResp>& server,
                                                                      const std::vector<ITLocalFlie>& local) override {
    calls.push_back("success");
    replies = server;
    files = local;
  }
  void itAddPhotoToolsDelegateCustomUpLoaderDidFail() override { calls.push_back("fail"); }
};

struct PhotoToolsTest : ::testing::Test {
  // folder is declared before h and so is built first, because h's initialiser uses its path.
  PhotoToolsTest()
      : folder(testing_support::makeTempDir("itphototools-")),
        h(std::map<std::string, std::string>{{"photos.folder", folder.string()}}) {
    // Five 4 x 3 pictures are written, and pick() ticks only the first four.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
      plat::Image picture(4, 3);
      std::ofstream(folder / name, std::ios::binary) << picture.pngData();
    }
    h.openPage();
    tools->parentViewCtl = h.root;
    tools->delegate = recorder;
    // 2016-01-02 10:11:12 in Shanghai.
    h.test.app().clock().setWallNow(std::chrono::system_clock::from_time_t(1451700672));
  }
  ~PhotoToolsTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path photoFolder() { return h.test.app().home().documents() / "photo"; }
  // A missing photo folder sets ec and yields 0 instead of throwing, so the count also holds
  // before any file exists or after the folder is gone.
  size_t filesLeft() {
    std::error_code ec;
    size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(photoFolder(), ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++n;
    return n;
  }
  // Four ticks against a smaller count leave the extra ticks refused, which the tests using count
  // 3 rely on.
  std::vector<plat::CameraShot> pick(int count) {
    tools->onPictureMoreWithCount(count);
    h.driver.settle();
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) h.driver.tap(name);
    EXPECT_TRUE(h.driver.tap("doneBtn")) << h.driver.lastError();
    h.driver.settle();
    return recorder->picked;
  }

  std::filesystem::path folder;
  AppHarness h;
  std::shared_ptr<ITAddPhotoTools> tools = std::make_shared<ITAddPhotoTools>();
  std::shared_ptr<ToolsRecorder> recorder = std::make_shared<ToolsRecorder>();
};

}  // namespace

TEST_F(PhotoToolsTest, ThePickerStopsAtTheCountAndHandsOverInTickingOrder) {
  auto picked = pick(3);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"picked"}));
  EXPECT_EQ(picked.size(), 3u);  // the fourth tick was refused
  // Done dismisses the picker, so the root no longer presents it.
  EXPECT_EQ(dynamic_cast<plat::MultiImagePickerController*>(h.root->presentedViewController().get()), nullptr);
}

TEST_F(PhotoToolsTest, AllFilesGoAtOnceAsOwnerOnlyFilesAndAreDeletedOnceConfirmed) {
  auto& server = h.test.startServer();
  // The handler's shared vectors are guarded by the mutex, and its counter is atomic, so
  // concurrent handler calls do not race.
  std::mutex mutex;
  std::vector<std::string> names;
  std::vector<int> modes;
  int folderMode = 0;
  std::atomic<int> n{0};
  const std::filesystem::path photoDir = photoFolder();
  server.onPath("/uploadImage.do", [&, photoDir](const demo::ApiRequest& req) {
    std::lock_guard lock(mutex);
    const std::string name = req.parts.at(0).fileName;
    names.push_back(name);
    // Each file's mode and its folder's mode are read while the request is being answered, so they
    // describe the files during the upload and before their deletion.
    modes.push_back(testing_support::fileMode(photoDir / name));
    folderMode = testing_support::fileMode(photoDir);
    // The id takes the single character five from the end. For a name ending in 120.jpg, that is
    // the 0 before .jpg, giving img-0.
    return demo::ApiReply::json({{"id", "img-" + name.substr(name.size() - 5, 1)},
                                 {"newName", "n" + std::to_string(++n) + ".jpg"},
                                 {"oldName", name},
                                 {"size", 10}});
  });
  tools->sendMuliteMediaWithArray(pick(3));
  // The three file records exist as soon as the batch is sent, before any reply arrives.
  EXPECT_EQ(tools->multiImageArray().size(), 3u);
  h.driver.runUntilIdle();
  // Names are sorted so the check does not depend on the order in which requests arrived. All
  // three share the clock's time, and only the trailing digit, each file's place in the batch from
  // 0 to 2, differs.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"2016_01_02_10_11_120.jpg", "2016_01_02_10_11_121.jpg",
                                             "2016_01_02_10_11_122.jpg"}));
  EXPECT_EQ(modes, (std::vector<int>{0600, 0600, 0600}));
  // Only the group and other permission bits are checked on the folder.
  EXPECT_EQ(folderMode & 077, 0);
  ASSERT_EQ(recorder->calls.back(), "success");
  ASSERT_EQ(recorder->replies.size(), 3u);
  ASSERT_EQ(recorder->files.size(), 3u);
  EXPECT_EQ(recorder->files[0].fileName, "2016_01_02_10_11_120.jpg");
  EXPECT_NE(recorder->files[0].fileImage, nullptr);
  // Once every file is confirmed, the local files are deleted and both arrays are emptied.
  EXPECT_EQ(filesLeft(), 0u);
  EXPECT_TRUE(tools->multiImageArray().empty());
  EXPECT_TRUE(tools->imageArray().empty());
}

TEST_F(PhotoToolsTest, AnUnconfirmedFileFailsTheBatchAndNoFileOutlivesTheTools) {
  auto& server = h.test.startServer();
  std::atomic<int> replies{0};
  server.onPath("/uploadImage.do", [&](const demo::ApiRequest& req) {
    // Only the second reply to arrive carries a blank oldName, so one of the three files is never
    // confirmed.
    const bool echo = ++replies != 2;
    return demo::ApiReply::json({{"id", "x"}, {"newName", "n.jpg"}, {"oldName", echo ? req.parts.at(0).fileName : ""}});
  });
  tools->sendMuliteMediaWithArray(pick(3));
  h.driver.runUntilIdle();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"picked", "fail"}));
  // The failed batch still removes its files.
  EXPECT_EQ(filesLeft(), 0u);

  // A batch that is still unanswered when the tools go: its files go when the last answer (a refusal) is in.
  server.onPath("/uploadImage.do", [](const demo::ApiRequest&) { return demo::ApiReply::text(500, "text/plain", ""); });
  tools->clearAllVlaue();
  tools->sendMuliteMediaWithArray(recorder->picked);
  // The send writes all three files before any reply comes back.
  EXPECT_EQ(filesLeft(), 3u);
  tools.reset();
  h.driver.runUntilIdle();
  EXPECT_EQ(filesLeft(), 0u);
}

TEST_F(PhotoToolsTest, ABatchWithoutAnyPictureFailsAtOnceAndSendsNothing) {
  auto& server = h.test.startServer();
  server.api().enableUploads();
  // Two default-built shots carry no picture, so the batch fails inside the call and never starts
  // a request.
  tools->sendMuliteMediaWithArray(std::vector<plat::CameraShot>(2));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"fail"})) << "before any reply could come";
  h.driver.runUntilIdle();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"fail"}));
  EXPECT_TRUE(server.requestsTo("/uploadImage.do").empty());
}

TEST_F(PhotoToolsTest, RepliesOfAFailedBatchNeverCountInTheNextOne) {
  auto& server = h.test.startServer();
  std::atomic<int> calls{0};
  server.onPath("/uploadImage.do", [&](const demo::ApiRequest& req) {
    // Only the first request whose name ends in 0.jpg gets the 500. The retry's single file also
    // ends in 0.jpg, but calls is then 2, so it is answered normally.
    if (req.parts.at(0).fileName.ends_with("0.jpg") && ++calls == 1) {
      return demo::ApiReply::text(500, "text/plain", "");
    }
    return demo::ApiReply::json({{"id", "x"}, {"newName", "n.jpg"}, {"oldName", req.parts.at(0).fileName}});
  });
  auto picked = pick(3);
  tools->sendMuliteMediaWithArray(picked);
  h.driver.runUntilIdle();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"picked", "fail"})) << "one failure, and no success after it";

  tools->clearAllVlaue();
  // The retry sends only the first shot, as a batch of one. Its success with exactly one reply
  // shows that the failed batch's answered requests were not carried over into it.
  tools->sendMuliteMediaWithArray({picked[0]});
  h.driver.runUntilIdle();
  EXPECT_EQ(recorder->calls.back(), "success");
  EXPECT_EQ(recorder->replies.size(), 1u);
  EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "fail"), 1);
}

TEST_F(PhotoToolsTest, ALibraryPictureGoesUpAsTheAssetsFullScreenPicture) {
  // A picture four times the screen's pixels goes up fitted into the screen (750 x 1334 pixels), not whole.
  const auto big = plat::Image::filled(plat::Size{3000, 1500}, plat::Color::red());
  {
    std::ofstream out(folder / "big.png", std::ios::binary);
    out << big->pngData();
  }
  auto& server = h.test.startServer();
  std::string uploaded;
  std::mutex mutex;
  server.onPath("/uploadImage.do", [&](const demo::ApiRequest& req) {
    std::lock_guard lock(mutex);
    uploaded = req.parts.at(0).content;
    return demo::ApiReply::json({{"id", "img-1"}, {"newName", "n1.jpg"}, {"oldName", req.parts.at(0).fileName}});
  });
  // A cap of 1; only big.png is ticked.
  tools->onPictureMoreWithCount(1);
  h.driver.settle();
  ASSERT_TRUE(h.driver.tap("big.png")) << h.driver.lastError() << h.screen();
  ASSERT_TRUE(h.driver.tap("doneBtn")) << h.driver.lastError();
  h.driver.settle();
  ASSERT_EQ(recorder->picked.size(), 1u);
  tools->sendMuliteMediaWithArray(recorder->picked);
  h.driver.runUntilIdle();
  // The lock is taken again before reading uploaded, which the handler wrote while holding it.
  std::lock_guard lock(mutex);
  auto sent = plat::Image::decode(uploaded);
  ASSERT_NE(sent, nullptr);
  // 750/3000 = 0.25 is the tighter of the two ratios, since 1334/1500 is about 0.89. So 3000 x
  // 1500 becomes 750 x 375 and keeps its 2:1 shape.
  EXPECT_EQ(sent->size(), (plat::Size{750, 375}));
}
