#pragma once
// The venue evaluation form: service, environment and traffic of the place where the meeting took place. A
// successful save closes the form. Main thread only.

#include <memory>
#include <string>

#include "appointments/ITevaluateFormController.h"

class ITevaluateController : public ITevaluateFormController {
 public:
  ITevaluateController();
  void viewDidLoad() override;

  std::string sellerId;

  // The form's controls under their own names.
  std::shared_ptr<ITRateView> sitecompositeRate;
  std::shared_ptr<plat::Label> sitecompositeLabel, siteserveLabel, siteenvironmentLabel, sitetrafficLabel;
  std::shared_ptr<plat::View> sitecompositeView, siteserveView, siteenvironmentView, sitetrafficView;
  std::shared_ptr<ITTextView> sitetextView;

 protected:
  std::function<ITBaseResponse()> saveTask(const Text& content, const Scores& scores,
                                           const std::string& isCryptonym) const override;
};
