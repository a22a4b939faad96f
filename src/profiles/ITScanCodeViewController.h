#pragma once
// The QR-code scanner: the back camera's live capture decodes frames while this page is on screen and is its
// delegate. The first code read in an appearance is taken, the rest of that appearance ignored, so two quick reads
// never push two pages or pop twice. The read text replaces the caller's string; with goBack the page then tells
// its delegate and pops, otherwise it opens the profile of the read user id (a personal code holds nothing else).
// A refused camera leaves the page open without a picture behind an alert. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "platform/standins/qr/CodeCapture.h"
#include "profiles/ITScanCodedelegate.h"

namespace plat {
class ActivityIndicatorView;
class ImageView;
class Timer;
}  // namespace plat

class ITScanCodeViewController : public ITBaseViewController, public plat::CodeCaptureDelegate {
 public:
  ITScanCodeViewController();
  ~ITScanCodeViewController() override;
  // A plain scanner: a read code opens that user's profile.
  static std::shared_ptr<ITScanCodeViewController> init();
  // The caller's string receives the content of the read code.
  static std::shared_ptr<ITScanCodeViewController> initWithResult(std::shared_ptr<std::string> result);
  void setGoBack(bool value) { goBack = value; }
  void setScanType(int value) { scanType = value; }
  // Held strongly, as the opener expects to hear after the scanner has gone.
  void setDelegate(std::shared_ptr<ITScanCodedelegate> value) { delegate = std::move(value); }
  void back();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void captureDidReadCode(plat::CodeCapture& capture, const std::string& text) override;

  std::shared_ptr<std::string> result;
  bool goBack = false;
  int scanType = 0;
  std::shared_ptr<ITScanCodedelegate> delegate;

  std::shared_ptr<plat::CodeCapture> capture;
  std::shared_ptr<plat::View> baseView, borderView, promptView;
  std::shared_ptr<plat::ActivityIndicatorView> promptActivityIndicatorView;
  std::shared_ptr<plat::ImageView> lineView;
  bool willUp = false;
  std::unique_ptr<plat::Timer> timer;

  // The scan line's step every kLineInterval, in points.
  static constexpr double kLineStep = 2;
  static constexpr auto kLineInterval = std::chrono::milliseconds(20);
  static constexpr auto kCameraCheckDelay = std::chrono::seconds(1);

 private:
  void checkCamera();
  void moveLine();
  void startLine();

  // A code was taken in this appearance: later reads are ignored until the page shows again.
  bool taken_ = false;
  // The last read that the plain scanner could not use, so that the frames still showing it are not refused again.
  std::string refused_;
};
