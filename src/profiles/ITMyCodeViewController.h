#pragma once
// The logged-in user's personal QR code: a card with the portrait, the name and a code holding nothing but the
// user's id. A menu under the right bar item shares the code, saves the card to the photo album as drawn at scale
// 1, or opens a plain scanner. Main thread only.

#include <memory>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITMyCodeViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITMyCodeViewController> initWithUser(const ITUser& user);

  void viewDidLoad() override;
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

  void more();
  void hiddenMenuView(bool hidden);
  void shareCodeTouchUpInside();
  void saveCodeTouchUpInside();
  void scanCodeTouchUpInside();

  ITUser userInfo;
  std::string codeString;

  std::shared_ptr<plat::View> baseView, menuView;
  std::shared_ptr<plat::ImageView> userImageView, codeImageView;
  std::shared_ptr<plat::Label> userNameLbl;
  std::shared_ptr<plat::Button> shareBtn, saveBtn, scanBtn;

  static constexpr auto kMenuDuration = std::chrono::milliseconds(250);
};
