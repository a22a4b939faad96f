#include "invitations/ITMySignViewController.h"

#include <optional>
#include <tuple>

#include "core/ITCommonUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ScannedCode.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITNearbyService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITScanCodeViewController.h"

using plat::Rect;

namespace {

constexpr const char* kSeller = "SELLER";
constexpr const char* kUser = "USER";
// The server's answer while the meeting is not open to evaluation, and what the page says meanwhile.
constexpr const char* kNotYetEvaluable = "COMMENT_TIME_ERROR";
constexpr const char* kWaitingForPartner = "tips_sign_wait_partner";
// What the page says while partners he meets are still to be scanned, followed by their names.
constexpr const char* kWaitingForScan = "tips_sign_wait_scan";
// What it says while his own parts are open and nobody is named.
constexpr const char* kUnfinished = "签到未完成";

}  // namespace

std::shared_ptr<ITMySignViewController> ITMySignViewController::initWithInviteInfo(ITMyInviteInfoRef info) {
  auto page = std::make_shared<ITMySignViewController>();
  page->inviteInfo = std::move(info);
  page->setTitle("签到");
  return page;
}

void ITMySignViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto me = self<ITMySignViewController>();
  auto row = [&](const char* rowId, const char* labelId, const char* buttonId, const char* text, double y,
                 void (ITMySignViewController::*action)()) {
    auto area = plat::makeView<plat::View>(rowId, Rect(0, y, W, 60));
    auto label = plat::makeView<plat::Label>(labelId, Rect(15, 0, W - 80, 60));
    label->setText(text);
    auto button = plat::makeView<plat::Button>(buttonId, Rect(W - 55, 15, 30, 30));
    button->setImage(plat::Image::named("sign_icon_normal"), plat::kControlStateNormal);
    button->setImage(plat::Image::named("sign_icon_selected"), plat::kControlStateSelected);
    button->setUserInteractionEnabled(false);
    area->addSubview(label);
    area->addSubview(button);
    std::weak_ptr<ITMySignViewController> weak = me;
    area->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak, action](plat::GestureRecognizer&) {
      if (auto page = weak.lock()) ((*page).*action)();
    }));
    root.addSubview(area);
    return std::tuple{area, label, button};
  };
  std::tie(addressView, addressLbl, addressBtn) = row("addressView", "addressLbl", "addressBtn", "扫描商家二维码", 20,
                                                      &ITMySignViewController::signAddressViewRecognizer);
  std::tie(TAView, TALbl, TABtn) =
      row("TAView", "TALbl", "TABtn", "扫描对方二维码", 90, &ITMySignViewController::signTAViewRecognizer);
  statusBtn = plat::makeView<plat::Button>("statusBtn", Rect(15, 170, W - 30, 44));
  statusBtn->setTitle(kUnfinished);
  statusBtn->setTitle("签到完成", plat::kControlStateSelected);
  statusBtn->setTitleColor(plat::Color::black());
  statusBtn->setUserInteractionEnabled(false);
  root.addSubview(statusBtn);
  loadSigns();
}

void ITMySignViewController::loadSigns() {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteInfo ? inviteInfo->inviteID : std::string()] {
        return ITNearbyService::getInviteSignWithInviteId(inviteId);
      },
      whileShown<ITMySignViewController>([](const auto& self, ITSignInfoResp reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, self->view().get());
        for (const auto& sign : reply.result.list) self->setSignView(sign.type);
        // Whatever part was scanned first, the status names only those still missing now.
        self->showWaiting(self->TABtn->isSelected() ? std::vector<ITUser>() : reply.result.waiting);
      }));
}

void ITMySignViewController::showWaiting(const std::vector<ITUser>& partners) {
  if (partners.empty()) return statusBtn->setTitle(kUnfinished);
  std::string names;
  for (const auto& partner : partners) {
    if (!names.empty()) names += "、";
    names += partner.getterUserName();
  }
  statusBtn->setTitle(plat::localized(kWaitingForScan) + names);
}

void ITMySignViewController::setSignView(const std::string& type) {
  if (type == kSeller) addressBtn->setSelected(true);
  if (type == kUser) TABtn->setSelected(true);
  if (!addressBtn->isSelected() || !TABtn->isSelected() || statusBtn->isSelected()) return;
  askEvaluation();
}

void ITMySignViewController::askEvaluation() {
  // His own two parts are done; the meeting opens to evaluation only once the other side has signed in too, which
  // the server alone knows. Until it says so the record stays as it is, so that no page offers 评价 it would refuse.
  if (askingEvaluation_ || !inviteInfo) return;
  askingEvaluation_ = true;
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteInfo->inviteID, userId = ITCommonUtil::getUserId()] {
        return ITInviteMessageService::getjudgeIsEvaluateWithinviteId(inviteId, userId);
      },
      whileShown<ITMySignViewController>([](const auto& self, ITjudgeIsEvaluateResponse reply) {
        self->askingEvaluation_ = false;
        self->dismissLoading();
        if (reply.code == kNotYetEvaluable) return self->statusBtn->setTitle(plat::localized(kWaitingForPartner));
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, self->view().get());
        self->statusBtn->setSelected(true);
        if (self->inviteInfo) applyWriteBack(*self->inviteInfo, ITInviteWriteBack::BothSignedIn);
      }));
}

void ITMySignViewController::signAddressViewRecognizer() {
  TaCodeResult->clear();
  if (addressBtn->isSelected() && TABtn->isSelected()) return;
  addressCodeResult = std::make_shared<std::string>();
  openScanner(addressCodeResult);
}

void ITMySignViewController::signTAViewRecognizer() {
  addressCodeResult->clear();
  if (TABtn->isSelected()) return;
  TaCodeResult = std::make_shared<std::string>();
  openScanner(TaCodeResult);
}

void ITMySignViewController::openScanner(std::shared_ptr<std::string> result) {
  auto scanner = ITScanCodeViewController::initWithResult(std::move(result));
  scanner->setGoBack(true);
  if (auto* nav = navigationController()) nav->pushViewController(scanner, true);
}

void ITMySignViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  if (!sendScanned(addressCodeResult, kSeller)) sendScanned(TaCodeResult, kUser);
}

bool ITMySignViewController::sendScanned(std::shared_ptr<std::string>& code, const char* type) {
  if (code->find_first_not_of(" \t\r\n") == std::string::npos) return false;
  // Used once: a second appearance of the page must not sign in again with the same scan.
  std::optional<std::string> checked = core::scannedCode(*code);
  code->clear();
  if (!checked) {
    ITUIToastUtil::showRemindToastRes("tips_scan_code_invalid", view().get());
    return true;
  }
  showLoading();
  std::string part = type;
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteInfo ? inviteInfo->inviteID : std::string(), scanned = *checked, part] {
        return part == kSeller ? ITNearbyService::inviteSellerSignWithInviteId(inviteId, scanned)
                               : ITNearbyService::inviteUserSignWithInviteId(inviteId, scanned);
      },
      whileShown<ITMySignViewController>([part](const auto& self, ITBaseResponse reply) {
        self->dismissLoading();
        if (!reply.isSuccessed())
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, self->view().get());
        // The partner part is done only once he scanned everyone he meets, which the server alone counts: after a
        // partner's scan the page reads the sign-ins again, so that it offers the scanner for the next one.
        ITUIToastUtil::showCompleteToastRes("tips_sign_ok", self->view().get(),
                                            self->template whileShown<ITMySignViewController>([part](const auto& page) {
                                              if (part == kUser) return page->loadSigns();
                                              page->setSignView(part);
                                            }));
      }));
  return true;
}
