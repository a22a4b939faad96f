#pragma once
// The person evaluation form: attitude, punctuality and content of one person, or of several people at once whose
// ids travel joined by ";" in parentId. A successful save tells the opener's delegate, if any, and closes the form.
// Main thread only.

#include <memory>
#include <string>

#include "appointments/ITevaluateFormController.h"
#include "appointments/ITevaluateUserDelegate.h"

class ITevaluateUserControllerViewController : public ITevaluateFormController {
 public:
  ITevaluateUserControllerViewController();
  void viewDidLoad() override;

  // The person or people evaluated, as sent.
  std::string parentId;
  // The publisher (from the entrance) or the same ids as parentId (from the multi-person list); never sent.
  std::string userId;
  std::weak_ptr<ITevaluateUserDelegate> evaluateUserDelegate;

  std::shared_ptr<ITRateView> compositeRate;
  std::shared_ptr<plat::Label> compositeLabel, attitudeLabel, punctualityLabel, contentLabel;
  std::shared_ptr<plat::View> compositeView, attitudeView, punctualityView, contentView;
  std::shared_ptr<ITTextView> textView;

 protected:
  std::function<ITBaseResponse()> saveTask(const Text& content, const Scores& scores,
                                           const std::string& isCryptonym) const override;
  void saved() override;
};
