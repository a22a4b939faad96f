#pragma once
// The page "实名认证" on the certification form: the real-name record with sex and birth date. After a save it goes
// back one page, or to the root page when backType is set. Main thread only.

#include <memory>
#include <string>

#include "accounts/ITCertFormViewController.h"

class ITNameCertViewController : public ITCertFormViewController {
 public:
  static std::shared_ptr<ITNameCertViewController> initWithCert(std::shared_ptr<ITCertificationResult> result);
  static std::shared_ptr<ITNameCertViewController> init();

  void viewDidLoad() override;
  // Pops to the root page, animated.
  void backHome();

  std::string backType;

 protected:
  void afterSave() override;

 private:
  explicit ITNameCertViewController(std::shared_ptr<ITCertificationResult> result);
};
