#pragma once
// The page "房产认证": the house certification on the certification form. Main thread only.

#include <memory>

#include "accounts/ITCertFormViewController.h"

class ITHouseCertViewController : public ITCertFormViewController {
 public:
  // The user's loaded certifications, shared with the list page.
  static std::shared_ptr<ITHouseCertViewController> initWithCert(std::shared_ptr<ITCertificationResult> result);
  static std::shared_ptr<ITHouseCertViewController> init();

 private:
  explicit ITHouseCertViewController(std::shared_ptr<ITCertificationResult> result);
};
