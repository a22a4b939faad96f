/*
 * Builds the "实名认证" page on the shared certification form in its name mode. The logged-in user's
 * id is set before the form loads. A save marks the certification as edited, then goes back one
 * page when backType is empty, or pops to the root page otherwise.
 */
#include "accounts/ITNameCertViewController.h"

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "platform/ui/NavigationController.h"

ITNameCertViewController::ITNameCertViewController(std::shared_ptr<ITCertificationResult> result)
    : ITCertFormViewController(Kind::Name, std::move(result)) {
  setTitle("实名认证");
}

std::shared_ptr<ITNameCertViewController> ITNameCertViewController::initWithCert(
    std::shared_ptr<ITCertificationResult> result) {
  return std::shared_ptr<ITNameCertViewController>(new ITNameCertViewController(std::move(result)));
}

std::shared_ptr<ITNameCertViewController> ITNameCertViewController::init() {
  return std::shared_ptr<ITNameCertViewController>(new ITNameCertViewController(nullptr));
}

void ITNameCertViewController::viewDidLoad() {
  // Set before the base class loads, so the form's own loading already sees the current user.
  userId = ITCommonUtil::getUserId();
  ITCertFormViewController::viewDidLoad();
}

void ITNameCertViewController::backHome() {
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

void ITNameCertViewController::afterSave() {
  certification().isEdit = true;
  if (ITStringUtil::stringIsEmpty(backType)) {
    back();
  } else {
    backHome();
  }
}
