#pragma once
// The unlock sequence of every page with covered salon rows, in one place: the password pop-up over the page, the
// server's check of the four digits, the unlock store, and the page's own step once the salon is unlocked
// (reloading the row, opening the salon). The password itself is only sent, never kept. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class ITBaseViewController;
class ITPasswordView;

class ITPasswordPopupView : public plat::View {
 public:
  // Runs on the page once the salon of the row is unlocked and stored.
  using Unlocked = std::function<void(plat::IndexPath path)>;

  // `page` shows the loading indicator and the toasts; the pop-up never keeps it alive.
  ITPasswordPopupView(std::weak_ptr<ITBaseViewController> page, Unlocked unlocked);

  // The cover of the salon in the row was tapped: the entry comes up, emptied.
  void enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path);
  void submit();
  void cancel();
  // The toasts of the server's yes and no, where a page words them otherwise.
  void setAnswerTexts(std::string right, std::string wrong) {
    rightText_ = std::move(right);
    wrongText_ = std::move(wrong);
  }

  std::shared_ptr<ITPasswordView> passwordView;

 private:
  void answered(bool success, const std::string& result, const std::string& msg);

  std::weak_ptr<ITBaseViewController> page_;
  Unlocked unlocked_;
  std::string inviteId_;
  plat::IndexPath path_{};
  std::string rightText_ = "口令正确！";
  std::string wrongText_ = "口令错误!";
};
