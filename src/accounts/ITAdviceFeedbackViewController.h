#pragma once
// The page "意见反馈": a text of at most 200 characters sent to the server, and a call to the service hotline
// (the setting "service.hotline"). Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"

namespace plat {
class Button;
}
class ITTextView;

class ITAdviceFeedbackViewController : public ITBaseViewController {
 public:
  ITAdviceFeedbackViewController();

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void setupUI();
  // Keeps the text of this attempt, trimmed at its ends; false (with a remind toast) when it may not be sent.
  bool judgeTextContent();
  void submit();
  void submitWithopinion();
  void telphoneBtnClick();

  static constexpr int kMaxLength = 200;

  std::shared_ptr<ITTextView> textView;
  std::shared_ptr<plat::Button> submitBtn, telphoneBtn;
  std::string textContent;
};
