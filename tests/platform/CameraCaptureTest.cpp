#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/graphics/Image.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoAlbum.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/standins/qr/CodeCapture.h"
#include "platform/standins/qr/QRCode.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/DeviceCommands.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewImage.h"
#include "support/platform/TestContext.h"

using namespace std::chrono_literals;
using namespace plat;
using testing_support::TestContext;

namespace {

// Keeps every decoded text in order, so repeated reads of a held code show up as repeats.
class Reader : public CodeCaptureDelegate {
 public:
  void captureDidReadCode(CodeCapture&, const std::string& text) override { read.push_back(text); }
  std::vector<std::string> read;
};

// Each test gets a fresh context and a started capture wired to a Reader; frames then follow that
// context's clock.
struct CaptureFixture {
  TestContext t;
  std::shared_ptr<CodeCapture> capture = CodeCapture::create();
  std::shared_ptr<Reader> reader = std::make_shared<Reader>();
  CaptureFixture() {
    capture->setDelegate(reader);
    capture->start();
  }
};

// A card as a my-code page draws it: white, a portrait square, the code, a name.
std::shared_ptr<View> codeCard(const std::string& text) {
  auto card = std::make_shared<View>(Rect(0, 0, 220, 280));
  card->setBackgroundColor(Color::whiteColor());
  auto portrait = std::make_shared<View>(Rect(10, 10, 40, 40));
  portrait->setBackgroundColor(Color::rgb(200, 120, 40));
  card->addSubview(portrait);
  auto name = makeView<Label>("userNameLbl", Rect(60, 20, 150, 20));
  name->setText("林晓");
  card->addSubview(name);
  auto code = makeView<ImageView>("codeImageView", Rect(30, 70, 160, 160));
  // The code image is drawn 160 pixels square, the size of its view's frame.
  code->setImage(writeQRCode(text, 160));
  card->addSubview(code);
  return card;
}

TEST(CodeCapture, ACodeHeldBeforeTheCameraIsReadFrameByFrameOnlyWhileThereIsADelegate) {
  CaptureFixture f;
  // Holding for one second bounds how many frames can see the code.
  ASSERT_TRUE(Camera::shared().holdCode("u-1001", 1s));
  f.t.runUntilIdle();
  EXPECT_TRUE(f.reader->read.empty());  // frames come on the loop's clock, not at once
  f.t.advance(CodeCapture::kFrameInterval);
  EXPECT_EQ(f.reader->read, (std::vector<std::string>{"u-1001"}));
  f.t.advance(CodeCapture::kFrameInterval);
  EXPECT_EQ(f.reader->read.size(), 2u);  // a code still shown is read again
  EXPECT_EQ(Camera::shared().codesRead(), 2);

  // Without a delegate, frames are not even decoded, so framesDecoded stands still.
  f.capture->setDelegate({});
  const int decoded = f.capture->framesDecoded();
  f.t.advance(500ms);
  EXPECT_EQ(f.reader->read.size(), 2u);
  EXPECT_EQ(f.capture->framesDecoded(), decoded);

  f.capture->setDelegate(f.reader);
  f.t.advance(1s);                       // the hold has ended: the camera shows nothing
  EXPECT_EQ(f.reader->read.size(), 4u);  // frames at 0.8 s and 0.9 s
  f.t.advance(500ms);
  EXPECT_EQ(f.reader->read.size(), 4u);  // frames at 0.8 s and 0.9 s
}

TEST(CodeCapture, NothingIsReadThroughARefusedOrMissingCameraOrWithoutACode) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"denied", [] { Camera::shared().setAuthorization(CameraAuthorization::Denied); }},
      {"restricted", [] { Camera::shared().setAuthorization(CameraAuthorization::Restricted); }},
      {"no back camera", [] { Camera::shared().setDeviceAvailable(CameraDevice::Rear, false); }},
      {"a picture without a code",
       [] {
         Camera::shared().holdBefore(Image::filled({120, 120}, Color::whiteColor()), 1s);
       }},
      {"a stopped capture", [] {}},
  };
  for (const auto& c : cases) {
    CaptureFixture f;
    ASSERT_TRUE(Camera::shared().holdCode("u-1001", 1s));
    c.arrange();
    // With the code held, only stopping the capture is what keeps it from being read in this case.
    if (std::string(c.name) == "a stopped capture") f.capture->stop();
    f.t.advance(500ms);
    EXPECT_TRUE(f.reader->read.empty()) << c.name;
    EXPECT_EQ(Camera::shared().codesRead(), 0) << c.name;
  }
}

TEST(CodeCapture, ARefusedCameraTakesNoPictureAndADroppedCaptureLeavesNoTimer) {
  CaptureFixture f;
  auto& loop = f.t.app().mainLoop();
  // Dropping the only reference to the capture must cancel its frame timer.
  f.capture.reset();
  EXPECT_EQ(loop.pendingTimers(), 0u);
  Camera::shared().setAuthorization(CameraAuthorization::Denied);
  EXPECT_FALSE(Camera::shared().takePicture());
  EXPECT_EQ(Camera::shared().shotsTaken(), 0);
}

TEST(ViewImage, AViewDrawnAtScaleOneIsReadBackByTheQRReader) {
  CaptureFixture f;
  auto card = codeCard("4021");
  // At scale 1 pixels equal points, so the picture is 220 x 280.
  auto picture = renderViewImage(*card, 1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 220);
  EXPECT_EQ(picture->pixelHeight(), 280);
  EXPECT_EQ(picture->scale(), 1);
  EXPECT_EQ(readQRCode(*picture), std::optional<std::string>("4021"));
  // (20, 20) lies in the portrait square spanning 10 to 50, whose rgb(200, 120, 40) is C8 78 28;
  // (5, 250) lies outside every subview, on the white card.
  EXPECT_EQ(picture->pixel(20, 20), 0xC87828FFu);  // the portrait over the card
  EXPECT_EQ(picture->pixel(5, 250), 0xFFFFFFFFu);

  // Saved to the album and shown to another phone's camera, the card still opens its code.
  PhotoAlbum::shared().save(picture);
  // The latest saved image is held before the camera, so the capture reads the code from the
  // stored copy.
  Camera::shared().holdBefore(PhotoAlbum::shared().savedImages().back(), 1s);
  f.t.advance(CodeCapture::kFrameInterval);
  EXPECT_EQ(f.reader->read, (std::vector<std::string>{"4021"}));
}

TEST(ViewImage, HiddenViewsAlphaAndClippingDecideWhatIsDrawn) {
  TestContext t;
  auto card = codeCard("4021");
  // The code view is the last subview added, so hiding it leaves nothing to read.
  card->subviews().back()->setHidden(true);  // the code
  EXPECT_FALSE(readQRCode(*renderViewImage(*card, 1)));

  auto base = std::make_shared<View>(Rect(0, 0, 100, 100));
  base->setBackgroundColor(Color::whiteColor());
  auto veil = std::make_shared<View>(Rect(0, 0, 50, 50));
  veil->setBackgroundColor(Color::black());
  veil->setAlpha(0.5);
  base->addSubview(veil);
  auto clipping = std::make_shared<View>(Rect(50, 50, 20, 20));
  clipping->setClipsToBounds(true);
  auto spill = std::make_shared<View>(Rect(0, 0, 40, 40));
  spill->setBackgroundColor(Color::rgb(255, 0, 0));
  clipping->addSubview(spill);
  base->addSubview(clipping);
  auto open = std::make_shared<View>(Rect(0, 80, 10, 10));
  auto reach = std::make_shared<View>(Rect(10, 0, 10, 10));
  reach->setBackgroundColor(Color::rgb(0, 0, 255));
  open->addSubview(reach);
  base->addSubview(open);

  // At scale 2 each point is two pixels. (10,10) is point (5,5) in the veil, where half of 255
  // rounds to 0x80. (110,110) is (55,55) inside the clipping view at 50 to 70, and (145,145) is
  // (72.5,72.5) just past it. (30,170) is (15,85) in reach, which spans 10 to 20 by 80 to 90,
  // beyond its 10-point parent.
  auto picture = renderViewImage(*base, 2);
  ASSERT_EQ(picture->pixelWidth(), 200);
  struct Probe {
    int x, y;
    uint32_t rgba;
  };
  const Probe probes[] = {
      {10, 10, 0x808080FFu},    // half-transparent black over white
      {150, 150, 0xFFFFFFFFu},  // white beyond the veil
      {110, 110, 0xFF0000FFu},  // the spill inside its clipping parent
      {145, 145, 0xFFFFFFFFu},  // ... and not beyond it
      {30, 170, 0x0000FFFFu},   // outside a parent that does not clip
  };
  for (const auto& p : probes) EXPECT_EQ(picture->pixel(p.x, p.y), p.rgba) << p.x << "," << p.y;
}

TEST(PhotoAlbum, ARefusedAlbumReportsAnErrorOnTheMainLoopAndKeepsNothing) {
  TestContext t;
  std::vector<std::string> heard;
  // An empty error means the save succeeded.
  auto report = [&](const std::optional<std::string>& error) { heard.push_back(error.value_or("saved")); };
  PhotoLibrary::shared().setAccessRefused(true);
  PhotoAlbum::shared().save(Image::filled({10, 10}, Color::whiteColor()), report);
  // The report is not given during save; it waits for the main loop.
  EXPECT_TRUE(heard.empty());
  t.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{PhotoLibrary::kAccessRefusedError}));
  EXPECT_TRUE(PhotoAlbum::shared().savedImages().empty());
  PhotoLibrary::shared().setAccessRefused(false);
  PhotoAlbum::shared().save(Image::filled({10, 10}, Color::whiteColor()), report);
  t.runUntilIdle();
  EXPECT_EQ(heard.back(), "saved");
  EXPECT_EQ(PhotoAlbum::shared().savedImages().size(), 1u);
}

TEST(CameraDriving, ShowingACodeEndsWithTheFirstReadAndTakesThePictureAway) {
  CaptureFixture f;
  Driver driver;
  // Returns once the reader has the code, and the camera then shows no live frame.
  ASSERT_TRUE(driver.showCodeToCamera("s-2001_1700000000_600")) << driver.lastError();
  EXPECT_EQ(f.reader->read, (std::vector<std::string>{"s-2001_1700000000_600"}));
  EXPECT_FALSE(Camera::shared().liveFrame());

  auto file = f.t.homePath() / "venue.png";
  // A 200-pixel code written to a PNG file and shown to the camera through the driver.
  std::ofstream(file, std::ios::binary) << writeQRCode("s-2002_1_2", 200)->pngData();
  ASSERT_TRUE(driver.showPictureToCamera(file.string())) << driver.lastError();
  EXPECT_EQ(f.reader->read.back(), "s-2002_1_2");

  CommandShell shell(driver);
  addDeviceCommands(shell, driver);
  EXPECT_TRUE(shell.execute("camera code u-1003").ok);
  EXPECT_EQ(f.reader->read.back(), "u-1003");
  EXPECT_FALSE(shell.execute("camera picture " + (f.t.homePath() / "none.png").string()).ok);
  EXPECT_TRUE(shell.execute("camera deny").ok);
  auto refused = shell.execute("camera code u-1003");
  // After deny, showing a code fails with this message and reads nothing, leaving three reads.
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "the app may not use the camera");
  EXPECT_EQ(f.reader->read.size(), 3u);

  f.capture->setDelegate({});
  EXPECT_TRUE(shell.execute("camera allow").ok);
  // With the camera allowed again but no delegate, nothing reads the code and the driver reports
  // that.
  EXPECT_FALSE(driver.showCodeToCamera("u-1003"));
  EXPECT_EQ(driver.lastError(), "no code reader read a code from the picture");

  // photos refuse sets the library's refusal; an unknown argument is not accepted.
  EXPECT_TRUE(shell.execute("photos refuse").ok);
  EXPECT_TRUE(PhotoLibrary::shared().isAccessRefused());
  EXPECT_FALSE(shell.execute("photos maybe").ok);
}

}  // namespace
