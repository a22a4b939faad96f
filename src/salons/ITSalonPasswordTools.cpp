#include "salons/ITSalonPasswordTools.h"

#include <utility>

#include "core/ITBaseViewController.h"
#include "salons/ITPasswordPopupView.h"

namespace {

// The server's refusal of a step by one who has not given it the salon's password.
constexpr const char* kPasswordRequired = "SALON_PASSWORD_REQUIRED";

}  // namespace

ITSalonPasswordTools::ITSalonPasswordTools(std::weak_ptr<ITBaseViewController> page, std::function<void()> carryOn)
    : page_(std::move(page)), carryOn_(std::move(carryOn)) {}

bool ITSalonPasswordTools::asksFirst(const std::string& inviteId) {
  if (waitingFor_->empty() || *waitingFor_ != inviteId) return false;
  ask(inviteId);
  return true;
}

bool ITSalonPasswordTools::refused(const std::string& code, const std::string& inviteId) {
  if (code != kPasswordRequired) return false;
  *waitingFor_ = inviteId;
  ask(inviteId);
  return true;
}

void ITSalonPasswordTools::ask(const std::string& inviteId) {
  if (!popup_) {
    // The pop-up calls back only while its page belongs to a window; the step goes on only for the salon that was
    // refused, and only while its page keeps this piece.
    popup_ = std::make_shared<ITPasswordPopupView>(
        page_, [waiting = std::weak_ptr<std::string>(waitingFor_), carryOn = carryOn_](const std::string& unlocked) {
          auto salon = waiting.lock();
          if (!salon || *salon != unlocked) return;
          salon->clear();
          carryOn();
        });
  }
  popup_->enterThepasswordWithinviteId(inviteId);
}
