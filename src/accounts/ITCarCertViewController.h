#pragma once
// The page "汽车认证": the car certification on the certification form. Main thread only.

#include <memory>

#include "accounts/ITCertFormViewController.h"

class ITCarCertViewController : public ITCertFormViewController {
 public:
  // The user's loaded certifications, shared with the list page.
  static std::shared_ptr<ITCarCertViewController> initWithCert(std::shared_ptr<ITCertificationResult> result);
  static std::shared_ptr<ITCarCertViewController> init();

 private:
  explicit ITCarCertViewController(std::shared_ptr<ITCertificationResult> result);
};
