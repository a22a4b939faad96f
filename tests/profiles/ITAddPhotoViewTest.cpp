/*
 * Exercises ITAddPhotoView from picking to upload. Camera shots and library picks become JPEG
 * files under documents/photo, with owner-only modes and unique names built from the clock. A cap
 * keeps the newest files, unavailable sources raise alerts, and uploads to a test server are
 * matched to their files by the echoed old name. The fixture writes one 4 x 3 two-coloured picture
 * to the library folder, makes the camera store shots turned right, and links the view to the root
 * controller and a recorder. shoot() opens the camera, sets the clock and presses the shutter, so
 * tests choose each file's name through the seconds they pass.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/ITTimeUtil.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/ImagePickerController.h"
#include "profiles/GPImagePicker/GPImagePickerController.h"
#include "profiles/ITAddPhotoView.h"
#include "support/AppHarness.h"

using testing_support::AppHarness;

namespace {

// Records each delegate call as a short word, in arrival order, for whole-sequence comparisons.
struct PhotoViewRecorder : ITAddPhotoViewDelegate {
  std::vector<std::string> calls;
  void itAddPhotoViewDelegateSelectPohotCancel() override { calls.push_back("cancel"); }
  void itAddPhotoViewDelegateSelectPohotDone() override { calls.push_back("done"); }
  void itAddPhotoViewDelegateCustomUpLoaderDidSuccess() override { calls.push_back("success"); }
  void itAddPhotoViewDelegateCustomUpLoaderDidSuccessWithPhotoView(ITAddPhotoView&) override {
    calls.push_back("success with view");
  }
  void itAddPhotoViewDelegateCustomUpLoaderDidFail() override { calls.push_back("fail"); }
};

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct AddPhotoTest : ::testing::Test {
  AddPhotoTest()
      : folder(testing_support::makeTempDir("itphotos-")),
        h(std::map<std::string, std::string>{{"photos.folder", folder.string()}}) {
    h.openPage();
    // A 4 x 3 picture; the camera stores it turned, as a sensor of a phone held upright does.
    auto picture = std::make_shared<plat::Image>(4, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) picture->setPixel(x, y, x < 2 ? 0xFF0000FF : 0x0000FFFF);
    std::ofstream(folder / "a.png", std::ios::binary) << picture->pngData();
    // Every shot from here on comes stored turned right, so the view must turn it upright before
    // writing.
    plat::Camera::shared().setShotOrientation(plat::ImageOrientation::Right);
    view->parentViewCtl = h.root;
    view->delegate = recorder;
  }
  ~AddPhotoTest() override { std::filesystem::remove_all(folder); }

  // The virtual clock's calendar time: 2016-01-02 10:11:12 in Shanghai, plus some seconds.
  void setTime(int seconds = 0) {
    // Added seconds change the seconds part of the file name: 1 turns a name ending in 120 into
    // one ending in 130.
    h.test.app().clock().setWallNow(std::chrono::system_clock::from_time_t(1451700672 + seconds));
  }

  // Opens the camera and presses its shutter at the time given.
  void shoot(int seconds = 0) {
    // The clock is set after the camera is open, so the name reflects the moment of the shutter.
    // Each one-second advance lets the camera's presentation or dismissal finish.
    view->onCameraOne();
    h.driver.advance(std::chrono::seconds(1));
    setTime(seconds);
    ASSERT_TRUE(h.driver.tap("takePictureBtn")) << h.driver.lastError();
    h.driver.advance(std::chrono::seconds(1));
  }

  std::filesystem::path photoFolder() { return h.test.app().home().documents() / "photo"; }

  std::filesystem::path folder;
  AppHarness h;
  std::shared_ptr<PhotoViewRecorder> recorder = std::make_shared<PhotoViewRecorder>();
  std::shared_ptr<ITAddPhotoView> view = std::make_shared<ITAddPhotoView>();
};

}  // namespace

TEST_F(AddPhotoTest, AShotIsWrittenUprightAsAPrivateJpegAndTwoShotsInOneSecondGetTwoFiles) {
  view->onCameraOne();
  h.driver.advance(std::chrono::seconds(1));
  // After a second, the camera picker is showing.
  EXPECT_TRUE(dynamic_cast<plat::ImagePickerController*>(h.driver.visibleController()));
  setTime();
  ASSERT_TRUE(h.driver.tap("takePictureBtn"));
  h.driver.advance(std::chrono::seconds(1));
  EXPECT_EQ(h.driver.visibleController(), h.root.get());
  // Only done is reported; nothing is uploaded yet.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"done"}));
  ASSERT_EQ(view->multiImageArray().size(), 1u);
  const ITLocalFlie& file = view->multiImageArray()[0];
  EXPECT_EQ(file.fileName, "2016_01_02_10_11_120.jpg");
  EXPECT_EQ(file.filePath, (photoFolder() / file.fileName).string());
  // fileType 1 is what the view gives an image record here.
  EXPECT_EQ(file.fileType, 1);
  ASSERT_TRUE(file.fileImage);
  // The record holds an upright 4 x 3 image, not the turned form the camera stored.
  EXPECT_EQ(file.fileImage->size(), (plat::Size{4, 3}));
  EXPECT_EQ(file.fileImage->orientation(), plat::ImageOrientation::Up);
  // The file is readable by its owner only, and the folder is open to its owner only.
  EXPECT_EQ(testing_support::fileMode(file.filePath), 0600);
  EXPECT_EQ(testing_support::fileMode(photoFolder()), 0700);
  auto decoded = plat::Image::decode(readFile(file.filePath));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), (plat::Size{4, 3}));
  // Red on the left and blue on the right, as the picture was shown, not as the sensor stored it.
  auto red = [](uint32_t p) { return p >> 24; };
  auto blue = [](uint32_t p) { return (p >> 8) & 0xFF; };
  EXPECT_GT(red(decoded->pixel(0, 1)), blue(decoded->pixel(0, 1)));
  EXPECT_GT(blue(decoded->pixel(3, 1)), red(decoded->pixel(3, 1)));

  // A second shot in the same second does not overwrite the first; it gets _1 after the same base
  // name.
  shoot();
  ASSERT_EQ(view->multiImageArray().size(), 2u);
  EXPECT_EQ(view->multiImageArray()[1].fileName, "2016_01_02_10_11_120_1.jpg");
  EXPECT_TRUE(std::filesystem::exists(view->multiImageArray()[0].filePath));
  EXPECT_TRUE(std::filesystem::exists(view->multiImageArray()[1].filePath));
}

TEST_F(AddPhotoTest, TheLibraryGivesTheCropWhenEditingIsAllowed) {
  view->allowsEditing = true;
  view->onPictureSize();
  h.driver.advance(std::chrono::seconds(1));
  ASSERT_TRUE(h.driver.tap("a.png"));
  h.driver.advance(std::chrono::seconds(1));
  ASSERT_EQ(view->multiImageArray().size(), 1u);
  // Editing gives a 3 x 3 square, the shorter side of 4 x 3. The red-dominant top-left pixel shows
  // the crop kept the left-hand colour.
  EXPECT_EQ(view->multiImageArray()[0].fileImage->size(), (plat::Size{3, 3}));
  const uint32_t corner = view->multiImageArray()[0].fileImage->pixel(0, 0);
  EXPECT_GT(corner >> 24, (corner >> 8) & 0xFF);
}

TEST_F(AddPhotoTest, NewestFirstKeepsOnlyTheCapAndDropsTheOldestFile) {
  // With the cap on and set to 2, the third shot pushes the oldest out.
  view->picturesMax = true;
  view->picturesMaxSize = 2;
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    shoot(i);
    // front() is the newest record, so paths lists the shots in the order taken.
    paths.push_back(view->multiImageArray().front().filePath);
  }
  ASSERT_EQ(view->multiImageArray().size(), 2u);
  // Each shot is one second later. The 140 shot is newest and goes first, the 130 shot next, and
  // the 120 shot is gone from disk as well as from the array.
  EXPECT_EQ(view->multiImageArray()[0].fileName, "2016_01_02_10_11_140.jpg");
  EXPECT_EQ(view->multiImageArray()[1].fileName, "2016_01_02_10_11_130.jpg");
  EXPECT_FALSE(std::filesystem::exists(paths[0]));
  EXPECT_TRUE(std::filesystem::exists(paths[2]));
}

TEST_F(AddPhotoTest, AnUnavailableSourceShowsTheAlertAndACancelIsReported) {
  // With both cameras off, the camera source is unavailable.
  plat::Camera::shared().setDeviceAvailable(plat::CameraDevice::Rear, false);
  plat::Camera::shared().setDeviceAvailable(plat::CameraDevice::Front, false);
  view->onCameraOne();
  EXPECT_NE(h.driver.screenText().find("alert: \"提示\" \"" + plat::localized("tips_authorization_camera") + "\""),
            std::string::npos)
      << h.driver.screenText();
  ASSERT_TRUE(h.driver.answerAlert("确定"));
  EXPECT_EQ(h.driver.visibleController(), h.root.get());

  // With the library unavailable, the photo alert appears instead of the picker.
  plat::PhotoLibrary::shared().setAvailable(false);
  view->onPictureSize();
  EXPECT_NE(h.driver.screenText().find(plat::localized("tips_authorization_photo")), std::string::npos);
  ASSERT_TRUE(h.driver.answerAlert("确定"));

  // Once the library is available again, its picker opens, and its cancel is the only call
  // reported.
  plat::PhotoLibrary::shared().setAvailable(true);
  view->onPictureSize();
  h.driver.advance(std::chrono::seconds(1));
  ASSERT_TRUE(h.driver.tap("cancelBtn"));
  h.driver.advance(std::chrono::seconds(1));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"cancel"}));
  EXPECT_EQ(h.driver.visibleController(), h.root.get());
  EXPECT_TRUE(view->multiImageArray().empty());
}

TEST_F(AddPhotoTest, APickedPictureTravelsAsJpegAndTheReplyIsMatchedByItsName) {
  auto& server = h.test.startServer();
  // enableUploads makes the server keep uploaded files, so the stored bytes can be compared.
  server.api().enableUploads();
  shoot();
  const ITLocalFlie file = view->multiImageArray()[0];
  const std::string bytes = readFile(file.filePath);
  ASSERT_FALSE(bytes.empty());

  view->uploadWithUrl(ITAddPhotoView::imageUploadUrl());
  h.driver.runUntilIdle();
  // done comes from shoot(). The upload then reports both success callbacks, the plain one first.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"done", "success", "success with view"}));
  ASSERT_EQ(view->imageArray().size(), 1u);
  const ITImageResp& reply = view->imageArray()[0];
  EXPECT_EQ(reply.imageOldName, file.fileName);
  auto request = server.requestsTo("/uploadImage.do").at(0);
  // The picture upload carries type=1 on the query.
  EXPECT_EQ(request.target, "/uploadImage.do?type=1");
  ASSERT_EQ(request.parts.size(), 1u);
  EXPECT_EQ(request.parts[0].name, "file");
  EXPECT_EQ(request.parts[0].fileName, file.fileName);
  EXPECT_EQ(request.parts[0].contentType, "image/jpeg");
  const std::string stored = server.api().storedFile(reply.imageNewName);
  // The stored bytes equal the local file, so the JPEG is sent exactly as it was written.
  EXPECT_EQ(stored, bytes);
  auto decoded = plat::Image::decode(stored);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->size(), (plat::Size{4, 3}));
  // Uploaded, the file stays with its record for a later batch, until the page clears the view.
  EXPECT_TRUE(std::filesystem::exists(file.filePath));

  view->clearAllVlaue();
  EXPECT_TRUE(view->multiImageArray().empty());
  EXPECT_TRUE(view->imageArray().empty());
  // clearAllVlaue empties both arrays and also deletes the file.
  EXPECT_FALSE(std::filesystem::exists(file.filePath));
}

TEST_F(AddPhotoTest, ABatchWithAnUnconfirmedFileFailsAfterItsLastReply) {
  auto& server = h.test.startServer();
  int replies = 0;
  // Only the second request gets a blank oldName, so its file is unconfirmed. The retry's requests
  // are numbered 4 to 6, so all of them echo their names.
  server.onPath("/uploadImage.do", [&replies](const demo::ApiRequest& req) {
    ++replies;
    return demo::ApiReply::json(
        {{"id", "1"}, {"newName", "n.jpg"}, {"oldName", replies == 2 ? "" : req.parts.at(0).fileName}, {"size", 1}});
  });
  for (int i = 0; i < 3; ++i) shoot();
  // The calls left from the shots are cleared, so only the upload's calls remain.
  recorder->calls.clear();
  view->sendMuliteMedia();
  h.driver.runUntilIdle();
  EXPECT_EQ(server.requestsTo("/uploadImage.do").size(), 3u);
  // The failure is reported once, after all three replies, and none of the replies is kept.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"fail"}));
  EXPECT_TRUE(view->imageArray().empty());
  EXPECT_EQ(view->multiImageArray().size(), 3u);
  // Every file stays for another try, and the try sends them all afresh and succeeds.
  for (const auto& file : view->multiImageArray()) EXPECT_TRUE(std::filesystem::exists(file.filePath));
  recorder->calls.clear();
  view->sendMuliteMedia();
  h.driver.runUntilIdle();
  // The retry sends all three files again: three more requests.
  EXPECT_EQ(server.requestsTo("/uploadImage.do").size(), 6u);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"success", "success with view"}));
  EXPECT_EQ(view->imageArray().size(), 3u) << "this batch's replies only";
}

TEST_F(AddPhotoTest, CertificationPicturesGoToTheIdentityCardAddressAndNothingIsSentForNoFiles) {
  auto& server = h.test.startServer();
  server.api().enableUploads();
  // With no files, nothing is sent and nothing is reported.
  view->uploadWithUrl(ITAddPhotoView::imageUploadUrl());
  h.driver.runUntilIdle();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(recorder->calls.empty());

  shoot();
  // A certification type of REALNAME sends to the identity-card address instead of the picture
  // one.
  view->strcertificationType = "REALNAME";
  view->sendMuliteMedia();
  h.driver.runUntilIdle();
  EXPECT_EQ(server.requestsTo("/uploadIdcardImage.do").size(), 1u);
  EXPECT_EQ(recorder->calls.back(), "success with view");
}

TEST_F(AddPhotoTest, PickedFilesGoWithTheirPage) {
  shoot();
  shoot();
  const std::string first = view->multiImageArray()[0].filePath, second = view->multiImageArray()[1].filePath;
  // Destroying the view deletes every file it wrote.
  view.reset();
  EXPECT_FALSE(std::filesystem::exists(first));
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST_F(AddPhotoTest, SeveralPhotosPickedTogetherBecomeFilesInTheOrderOfTicking) {
  // A copy adds a second picture, so the camera roll holds two.
  std::filesystem::copy_file(folder / "a.png", folder / "b.png");
  // With this factory set, onPictureMore opens the multi-photo picker, with a maximum of 9.
  view->multiPhotoPicker = &GPImagePickerController::forAddPhotoView;
  view->picturesMaxSize = 9;
  view->onPictureMore();
  h.driver.advance(std::chrono::seconds(1));
  // Row 0 of the album list is the camera roll.
  ASSERT_TRUE(h.driver.selectRow("tableView", 0)) << h.driver.lastError() << h.screen();
  h.driver.advance(std::chrono::seconds(1));
  // The grid's footer counts the two photos.
  EXPECT_NE(h.screen().find("共有2张照片"), std::string::npos) << h.screen();
  ASSERT_TRUE(h.driver.tap("b.png"));
  ASSERT_TRUE(h.driver.tap("a.png"));
  // The time is set just before confirming, so both names carry it. Their trailing index, 0 and 1,
  // follows the order of the ticks.
  setTime();
  ASSERT_TRUE(h.driver.tap("rightBtn"));
  h.driver.advance(std::chrono::seconds(1));
  EXPECT_EQ(h.driver.visibleController(), h.root.get()) << h.screen();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"done"}));
  ASSERT_EQ(view->multiImageArray().size(), 2u);
  EXPECT_EQ(view->multiImageArray()[0].fileName, "2016_01_02_10_11_120.jpg");
  EXPECT_EQ(view->multiImageArray()[1].fileName, "2016_01_02_10_11_121.jpg");
  EXPECT_TRUE(std::filesystem::exists(view->multiImageArray()[1].filePath));
}

TEST_F(AddPhotoTest, TheMultiPhotoPickerIsRefusedWithoutTheLibraryAndItsCancelIsReported) {
  view->multiPhotoPicker = &GPImagePickerController::forAddPhotoView;
  // Without the library, the multi-photo picker is refused with the photo alert.
  plat::PhotoLibrary::shared().setAvailable(false);
  view->onPictureMore();
  h.driver.advance(std::chrono::seconds(1));
  EXPECT_NE(h.screen().find(plat::localized("tips_authorization_photo")), std::string::npos) << h.screen();
  ASSERT_TRUE(h.driver.answerAlert("确定"));
  EXPECT_EQ(h.driver.visibleController(), h.root.get());
  // Once the library is back, the picker opens, and its cancel is the only call reported.
  plat::PhotoLibrary::shared().setAvailable(true);
  view->onPictureMore();
  h.driver.advance(std::chrono::seconds(1));
  ASSERT_TRUE(h.driver.tap("cancelBtn")) << h.screen();
  h.driver.advance(std::chrono::seconds(1));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"cancel"}));
  EXPECT_EQ(h.driver.visibleController(), h.root.get());
}
