/*
 * Runs the scanner page. viewDidLoad builds a black screen with a centred square frame, a spinner
 * prompt and a moving scan line, starts the code capture and, after kCameraCheckDelay, hides the
 * prompt and checks camera access. Each appearance resets taken_ and refused_ and makes the page
 * the capture's delegate again. Leaving drops the delegate and the line's timer, so reads made
 * while the page is covered never arrive. captureDidReadCode either hands the text back and pops
 * (goBack), or turns the text into a user id and pushes that user's profile.
 */
#include "profiles/ITScanCodeViewController.h"

#include "core/ITUIToastUtil.h"
#include "core/ScannedCode.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Strings.h"
#include "platform/standins/photos/Camera.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

// Side of the square scan frame, in points; for a 375 by 667 view the frame's origin is (77.5,
// 223.5).
constexpr double kBorderSide = 220;

}  // namespace

ITScanCodeViewController::ITScanCodeViewController() { setTitle("扫描二维码"); }

ITScanCodeViewController::~ITScanCodeViewController() {
  // The capture is started in viewDidLoad and stopped only here, when the page itself is
  // destroyed.
  if (capture) capture->stop();
}

std::shared_ptr<ITScanCodeViewController> ITScanCodeViewController::init() {
  return std::make_shared<ITScanCodeViewController>();
}

std::shared_ptr<ITScanCodeViewController> ITScanCodeViewController::initWithResult(
    std::shared_ptr<std::string> result) {
  auto page = init();
  // Shared with the caller, so the caller can still read the text after the scanner has popped.
  page->result = std::move(result);
  return page;
}

void ITScanCodeViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ITScanCodeViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::black());
  const double W = root.bounds().width(), H = root.bounds().height();
  baseView = plat::makeView<plat::View>("baseView", Rect(0, 0, W, H));
  root.addSubview(baseView);
  borderView = plat::makeView<plat::View>("borderView",
                                          Rect((W - kBorderSide) / 2, (H - kBorderSide) / 2, kBorderSide, kBorderSide));
  borderView->setClipsToBounds(true);
  root.addSubview(borderView);
  promptView = plat::makeView<plat::View>("promptView", Rect(0, 0, W, H));
  root.addSubview(promptView);
  // The prompt turns its wheel while the camera starts.
  promptActivityIndicatorView = plat::makeView<plat::ActivityIndicatorView>("promptActivityIndicatorView",
                                                                            plat::ActivityIndicatorStyle::WhiteLarge);
  promptActivityIndicatorView->setCenter(plat::Point{W / 2, H / 2});
  promptView->addSubview(promptActivityIndicatorView);
  promptActivityIndicatorView->startAnimating();

  capture = plat::CodeCapture::create();
  capture->start();
  // Delayed by kCameraCheckDelay so the prompt's wheel turns while the capture starts.
  plat::Application::current().mainLoop().postAfter(
      kCameraCheckDelay, whileShown<ITScanCodeViewController>(
                             [](const std::shared_ptr<ITScanCodeViewController>& page) { page->checkCamera(); }));

  lineView = plat::makeView<plat::ImageView>("lineView", Rect(0, 0, kBorderSide, kLineStep));
  lineView->setImage(plat::Image::named("me_icon_scan_line"));
  borderView->addSubview(lineView);
  // viewWillAppear also calls startLine; the guard against an existing timer keeps the two calls
  // from making two timers.
  startLine();
}

void ITScanCodeViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // A new appearance may take a code again, and may retry a code that was refused before.
  taken_ = false;
  refused_.clear();
  if (capture) capture->setDelegate(weakSelf<ITScanCodeViewController>());
  startLine();
}

void ITScanCodeViewController::viewDidDisappear(bool animated) {
  ITBaseViewController::viewDidDisappear(animated);
  // Without a delegate, reads made while the page is covered (for instance under the pushed
  // profile) never reach captureDidReadCode.
  if (capture) capture->setDelegate({});
  // Resetting the timer stops the line; startLine makes a new timer on the next appearance.
  timer.reset();
}

void ITScanCodeViewController::startLine() {
  // There is no timer before viewDidLoad has made the line view.
  if (timer || !lineView) return;
  // The timer holds the page weakly, so this repeating timer does not keep the page alive.
  timer = plat::Timer::scheduled(kLineInterval, true, [weak = weakSelf<ITScanCodeViewController>()] {
    if (auto page = weak.lock()) page->moveLine();
  });
}

void ITScanCodeViewController::moveLine() {
  Rect frame = lineView->frame();
  const double y = frame.y();
  // The line bounces: at or above the top it turns down, and at or below the frame's bottom it
  // turns up. With a 220-point frame and 2-point steps it crosses in 110 ticks, about 2.2 seconds
  // at 20 ms a tick.
  if (y <= 0) {
    willUp = false;
  } else if (y >= borderView->frame().height()) {
    willUp = true;
  }
  lineView->setFrame(Rect(0, y + (willUp ? -kLineStep : kLineStep), borderView->frame().width(), kLineStep));
}

void ITScanCodeViewController::checkCamera() {
  promptView->setHidden(true);
  promptActivityIndicatorView->stopAnimating();
  // An authorized camera needs nothing more; otherwise an alert explains the missing access and
  // the page stays open.
  if (plat::Camera::shared().isAuthorized()) return;
  auto alert = std::make_shared<plat::AlertView>("提示", plat::localized("tips_authorization_camera"), nullptr, "确定");
  alert->show();
}

void ITScanCodeViewController::captureDidReadCode(plat::CodeCapture& /*capture*/, const std::string& text) {
  // Later frames that show the same refused code stay silent, so the invalid-code toast appears
  // once per code instead of on every frame.
  if (taken_ || text == refused_) return;
  auto* nav = navigationController();
  if (goBack) {
    taken_ = true;
    // Dropping the delegate at once stops further reads before the pop has finished.
    capture->setDelegate({});
    if (result) *result = text;
    IT_LOG("scanned a code of " + std::to_string(text.size()) + " bytes");
    if (delegate) {
      // Scan type 1 reports through the optional end-sign call, and only when the delegate says it
      // has one; every other type reports plain success.
      if (scanType != 1) {
        delegate->scanCodeOperateSucceed();
      } else if (delegate->hasScanCodeEndSignOperateSucceed()) {
        delegate->scanCodeEndSignOperateSucceed();
      }
    }
    if (nav) nav->popViewController(true);
    return;
  }
  // A personal code holds a user id: anything else read from a printed picture opens nothing.
  auto userId = core::scannedCode(text);
  if (!userId) {
    // Remembered so that the next frames of this text are not refused again; a different code is
    // still checked.
    refused_ = text;
    return ITUIToastUtil::showRemindToastRes("tips_scan_code_invalid", view().get());
  }
  taken_ = true;
  capture->setDelegate({});
  if (result) *result = text;
  IT_LOG("scanned a code of " + std::to_string(text.size()) + " bytes");
  // The profile's back skips this scanner and returns to the page that opened it.
  auto profile = ITUserInfoViewController::initWithUserId(*userId);
  profile->setIsSkinLastController(true);
  if (nav) nav->pushViewController(profile, true);
}
