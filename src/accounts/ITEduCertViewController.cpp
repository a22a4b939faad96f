/*
 * Sets the education kind and title on the shared certification form. initWithCert passes the list
 * page's result and the logged-in user's id; init passes no result and sets no userId.
 */
#include "accounts/ITEduCertViewController.h"

#include "core/ITCommonUtil.h"

ITEduCertViewController::ITEduCertViewController(std::shared_ptr<ITCertificationResult> result)
    : ITCertFormViewController(Kind::Education, std::move(result)) {
  setTitle("学历认证");
}

std::shared_ptr<ITEduCertViewController> ITEduCertViewController::initWithCert(
    std::shared_ptr<ITCertificationResult> result) {
  std::shared_ptr<ITEduCertViewController> page(new ITEduCertViewController(std::move(result)));
  page->userId = ITCommonUtil::getUserId();
  return page;
}

std::shared_ptr<ITEduCertViewController> ITEduCertViewController::init() {
  return std::shared_ptr<ITEduCertViewController>(new ITEduCertViewController(nullptr));
}
