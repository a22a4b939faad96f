#pragma once
// The unlock sequence of every page with covered salon rows, in one place: the password pop-up over the page, the
// server's check of the four digits, the unlock store, and the page's own step once the salon is unlocked
// (reloading its row, opening it). The salon is named by its id, never by the row it had when the cover was tapped:
// a refresh meanwhile may have put another salon there. The unlock is stored as soon as the server confirms it,
// whatever the screen; what shows, opens or reloads happens only while the page still belongs to a window. The
// password itself is only sent, never kept. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "net/ITBaseResultResp.h"
#include "platform/ui/View.h"

class ITBaseViewController;
class ITPasswordView;

class ITPasswordPopupView : public plat::View {
 public:
  // Runs on the page once the salon is unlocked and stored, with its id.
  using Unlocked = std::function<void(const std::string& inviteId)>;

  // `page` shows the loading indicator and the toasts; the pop-up never keeps it alive.
  ITPasswordPopupView(std::weak_ptr<ITBaseViewController> page, Unlocked unlocked);

  // The cover of the salon was tapped: the entry comes up, emptied.
  void enterThepasswordWithinviteId(const std::string& inviteId);
  void submit();
  void cancel();
  // The toasts of the server's yes and no, where a page words them otherwise.
  void setAnswerTexts(std::string right, std::string wrong) {
    rightText_ = std::move(right);
    wrongText_ = std::move(wrong);
  }

  std::shared_ptr<ITPasswordView> passwordView;

 private:
  void answered(const std::shared_ptr<ITBaseViewController>& page, const std::string& inviteId,
                const ITBaseResultResp& reply);

  std::weak_ptr<ITBaseViewController> page_;
  Unlocked unlocked_;
  std::string inviteId_;
  std::string rightText_ = "口令正确！";
  std::string wrongText_ = "口令错误!";
};
