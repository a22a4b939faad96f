#include "profiles/ITScanCodeViewController.h"

#include "core/ITUIToastUtil.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/qr/QRCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

std::shared_ptr<ITScanCodeViewController> ITScanCodeViewController::initWithResult(
    std::shared_ptr<std::string> result) {
  auto page = std::make_shared<ITScanCodeViewController>();
  page->result = std::move(result);
  page->setTitle("扫描二维码");
  return page;
}

void ITScanCodeViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto me = self<ITScanCodeViewController>();
  shootBtn = plat::makeView<plat::Button>("shootBtn", Rect(20, 20, W - 40, 44));
  shootBtn->setTitle("拍照识别");
  shootBtn->setTitleColor(plat::Color::black());
  shootBtn->addTarget(me, &ITScanCodeViewController::shootClick, plat::kControlEventTouchUpInside);
  root.addSubview(shootBtn);
  scanText = plat::makeView<plat::TextField>("scanText", Rect(20, 80, W - 120, 36));
  scanText->setPlaceholder("二维码内容");
  root.addSubview(scanText);
  scanTextBtn = plat::makeView<plat::Button>("scanTextBtn", Rect(W - 90, 80, 70, 36));
  scanTextBtn->setTitle("识别");
  scanTextBtn->setTitleColor(plat::Color::black());
  scanTextBtn->addTarget(me, &ITScanCodeViewController::scanTextClick, plat::kControlEventTouchUpInside);
  root.addSubview(scanTextBtn);
}

void ITScanCodeViewController::shootClick() {
  auto& camera = plat::Camera::shared();
  if (!camera.isAvailable()) return ITUIToastUtil::showRemindToastRes("tips_authorization_camera", view().get());
  auto picture = camera.takePicture();
  auto text = picture ? plat::readQRCode(*picture) : std::nullopt;
  if (!text) return ITUIToastUtil::showRemindToastRes("tips_scan_no_code", view().get());
  didRead(*text);
}

void ITScanCodeViewController::scanTextClick() {
  if (scanText->text().empty()) return;
  didRead(scanText->text());
}

void ITScanCodeViewController::didRead(const std::string& text) {
  if (result) *result = text;
  auto* nav = navigationController();
  if (!goBack) {
    // The profile's back skips this scanner and returns to the page that opened it.
    auto profile = ITUserInfoViewController::initWithUserId(text);
    profile->setIsSkinLastController(true);
    if (nav) nav->pushViewController(profile, true);
    return;
  }
  if (auto listener = delegate.lock()) listener->scanCodeDidRead(text);
  if (nav) nav->popViewController(true);
}
