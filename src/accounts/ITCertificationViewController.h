#pragma once
// The page "资质认证": the review state of a user's four certifications on their rows, and the form of each row
// opened when its state allows (the car, house and education forms only after a passed real-name certification,
// unless a rejected record is resubmitted). The loaded result is shared with the pages opened from here; when one
// of them has saved (its record marked edited), the page reloads on its return. Main thread only.

#include <memory>

#include "accounts/ITCertificationResult.h"
#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITCertificationViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITCertificationViewController> initWithUser(const ITUser& user);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void getRealNameAuthenticationByServiceLodding();
  void getRealNameAuthenticationByService();
  void setLoadView();
  void setBtn(plat::Button& button, plat::Label& label, const ITCertification& record);
  // The real-name gate of the car, house and education rows: true (and the reminder shown) when the real-name
  // record has not passed.
  bool nameTheAuthentication();

  void nameViewRecognizer();
  void carViewRecognizer();
  void houseViewRecognizer();
  void educationViewRecognizer();
  void enterpriseViewRecognizer();
  void otherViewRecognizer();
  void honorViewRecognizer();

  ITUser userInfo;
  std::shared_ptr<ITCertificationResult> certificationResult;
  std::shared_ptr<plat::Button> nameBtn, carBtn, houseBtn, educationBtn, enterpriseBtn, otherBtn, honorBtn;
  std::shared_ptr<plat::Label> namLbl, carLbl, houseLbl, educationLbl;

 private:
  ITCertificationViewController() = default;
  void load(bool first);
  enum class Row { Car, House, Education };
  void openRow(Row row);
};
