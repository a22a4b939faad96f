#pragma once
// The base of every page: a touch anywhere hides the keyboard, buttons take touches one at a time, a loading
// overlay with a localized text, and, while the page is on screen, the reaction to an expired login (the stored
// login is cleared and the login page becomes the window's root). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "net/ITAsynTaskExcutor.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"

namespace core {

// A completion in two parts: `settle(reply)`, what the server now holds (a row, a badge, a shared record), runs
// whatever the screen; then `shown(reply)`, usually made with whileShown, acts on the page if it still shows.
template <class Settle, class Shown>
auto settleThen(Settle settle, Shown shown) {
  return [settle = std::move(settle), shown = std::move(shown)](auto reply) mutable {
    settle(reply);
    shown(reply);
  };
}

}  // namespace core

class ITBaseViewController : public plat::ViewController,
                             public plat::ProgressHudDelegate,
                             public plat::GestureRecognizerDelegate {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // Every button among the view's descendants takes touches exclusively (a button's own parts are not walked).
  void setExclusiveTouchForButtons(plat::View& view);
  // The keyboard gesture's delegate: hides the keyboard and lets the touch go on.
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;
  virtual void hiddenKeyboard();
  // The localized text of the key; a text that is no key comes back unchanged.
  std::string findStringBy(const std::string& key);

  void showLoading();
  // A missing key shows "view_loading_label". An overlay already shown is hidden first.
  void showLoading(const std::optional<std::string>& key);
  // Hides the overlay with animation; does nothing when none is shown.
  void dismissLoading();
  void hudWasHidden(plat::ProgressHud& hud) override;

  // Hooks for a page's own notifications; an override replaces the token-invalid registration unless it calls these.
  virtual void addObservers();
  virtual void removeObservers();
  // The shell's reaction: clears the stored login (mark and token) and shows the login page; nothing when the login
  // page is the root.
  virtual void tokenInvalid();
  void startLoginCtrl();

  // A form goes once until its reply. beginForm() marks one as out and takes the taps from the page's right bar
  // items (the save button), so a second tap sends nothing and a save that closes the page closes it once; false
  // when one is out already. endForm() gives them back: after a failure, or a success that keeps the page open. A
  // form sent from a bar item's menu, whose other entries stay usable, keeps the bar (FormBar::Keep).
  enum class FormBar { Disable, Keep };
  bool beginForm(FormBar bar = FormBar::Disable);
  void endForm();
  // Whether a form is out: sent and not yet answered, or answered with a success on a page that stays till it leaves.
  bool formOut() const { return formOut_; }

  std::shared_ptr<plat::ProgressHud> mHud;
  std::shared_ptr<plat::GestureRecognizer> keyBoardGesture;

 protected:
  // This page as its own type, for delegates and completions.
  template <class T = ITBaseViewController>
  std::shared_ptr<T> self() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }
  template <class T = ITBaseViewController>
  std::weak_ptr<T> weakSelf() {
    return self<T>();
  }
  // A completion that acts only while this page still belongs to a window (plat::whileInWindow): a reply that comes
  // after the user left changes nothing, opens no alert and sends nothing. `body(page, args...)` gets the page as T.
  template <class T = ITBaseViewController, class Body>
  auto whileShown(Body body) {
    return plat::whileInWindow(self<T>(), std::move(body));
  }
  // Sends the form begun with beginForm(): `work()` on the task runner, then on the main loop `settle(reply)`, which
  // runs whatever the screen (what the server now holds goes into the shared records), and, while the page is
  // shown, `body(page, reply)`, after a failed reply has ended the form; a successful one leaves it out to the page.
  template <class T, class Work, class Settle, class Body>
  void sendForm(Work work, Settle settle, Body body) {
    auto shown = whileShown<T>([body = std::move(body)](const std::shared_ptr<T>& page, auto& reply) mutable {
      if (!reply.isSuccessed()) page->endForm();
      body(page, reply);
    });
    ITAsynTaskExcutor::executeAsynTask(std::move(work), core::settleThen(std::move(settle), std::move(shown)));
  }
  // The same for a form whose reply leaves nothing to keep beyond the page.
  template <class T, class Work, class Body>
  void sendForm(Work work, Body body) {
    sendForm<T>(
        std::move(work), [](const auto&) {}, std::move(body));
  }

  // What the page shows is out of date (the server moved something, perhaps from a page that is gone): refreshShown()
  // runs now when the page is on screen, else once as it next appears, however often it went out of date meanwhile.
  void markShownStale();
  // The page reads what it shows again; the default reads nothing.
  virtual void refreshShown() {}
  // A reading that reads everything anyway (the page's own reload) leaves nothing to read as the page next appears.
  void markShownFresh() { shownStale_ = false; }

 private:
  void setBarTaps(bool enabled);
  bool formOut_ = false;
  bool formBarOff_ = false;
  bool shownStale_ = false;
};
