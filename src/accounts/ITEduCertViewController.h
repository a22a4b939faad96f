#pragma once
// The page "学历认证": the education certification on the certification form. Main thread only.

#include <memory>

#include "accounts/ITCertFormViewController.h"

class ITEduCertViewController : public ITCertFormViewController {
 public:
  // The user's loaded certifications, shared with the list page.
  static std::shared_ptr<ITEduCertViewController> initWithCert(std::shared_ptr<ITCertificationResult> result);
  static std::shared_ptr<ITEduCertViewController> init();

 private:
  explicit ITEduCertViewController(std::shared_ptr<ITCertificationResult> result);
};
