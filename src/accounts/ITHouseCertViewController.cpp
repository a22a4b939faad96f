/*
 * Sets the house kind and title on the shared certification form. initWithCert passes the list
 * page's result and the logged-in user's id; init passes no result and sets no userId.
 */
#include "accounts/ITHouseCertViewController.h"

#include "core/ITCommonUtil.h"

ITHouseCertViewController::ITHouseCertViewController(std::shared_ptr<ITCertificationResult> result)
    : ITCertFormViewController(Kind::House, std::move(result)) {
  setTitle("房产认证");
}

std::shared_ptr<ITHouseCertViewController> ITHouseCertViewController::initWithCert(
    std::shared_ptr<ITCertificationResult> result) {
  std::shared_ptr<ITHouseCertViewController> page(new ITHouseCertViewController(std::move(result)));
  page->userId = ITCommonUtil::getUserId();
  return page;
}

std::shared_ptr<ITHouseCertViewController> ITHouseCertViewController::init() {
  return std::shared_ptr<ITHouseCertViewController>(new ITHouseCertViewController(nullptr));
}
