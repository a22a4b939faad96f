#pragma once
// A salon step the server refuses until it has heard the salon's password, where the salon was reached without its
// list's cover (the nearby map, a message, a push, an unlock the server has forgotten): the lists' password pop-up
// asks it over the page that got the refusal, and the server's yes carries the refused step on, once. Until then the
// step asks first instead of sending what the server would refuse again; a wrong answer or the server's pause shows
// its text and carries nothing on. One per page, which it never keeps alive. Main thread only.

#include <functional>
#include <memory>
#include <string>

class ITBaseViewController;
class ITPasswordPopupView;

class ITSalonPasswordTools {
 public:
  // `page` shows the pop-up, the indicator and the toasts; `carryOn` runs once the server heard the password right.
  ITSalonPasswordTools(std::weak_ptr<ITBaseViewController> page, std::function<void()> carryOn);

  // Before the step: true, with the pop-up up, while the server still waits for this salon's password.
  bool asksFirst(const std::string& inviteId);
  // The step's reply: true, with the pop-up up, when the server refused it for the password.
  bool refused(const std::string& code, const std::string& inviteId);

 private:
  void ask(const std::string& inviteId);

  std::weak_ptr<ITBaseViewController> page_;
  std::function<void()> carryOn_;
  // The salon whose password the server asked and has not heard right since (shared with the pop-up's answer, which
  // may come after this page's end).
  std::shared_ptr<std::string> waitingFor_ = std::make_shared<std::string>();
  std::shared_ptr<ITPasswordPopupView> popup_;
};
