/*
 * Makes the car certification page on the shared certification form, titled 汽车认证.
 */
#include "accounts/ITCarCertViewController.h"

#include "core/ITCommonUtil.h"

ITCarCertViewController::ITCarCertViewController(std::shared_ptr<ITCertificationResult> result)
    : ITCertFormViewController(Kind::Car, std::move(result)) {
  setTitle("汽车认证");
}

std::shared_ptr<ITCarCertViewController> ITCarCertViewController::initWithCert(
    std::shared_ptr<ITCertificationResult> result) {
  std::shared_ptr<ITCarCertViewController> page(new ITCarCertViewController(std::move(result)));
  // Only this factory sets userId, from the logged-in user; init leaves it empty and passes no
  // result, so that page keeps a record of its own.
  page->userId = ITCommonUtil::getUserId();
  return page;
}

std::shared_ptr<ITCarCertViewController> ITCarCertViewController::init() {
  return std::shared_ptr<ITCarCertViewController>(new ITCarCertViewController(nullptr));
}
