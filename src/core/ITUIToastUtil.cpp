#include "core/ITUIToastUtil.h"

#include <memory>
#include <set>

#include "core/ITStringUtil.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHud.h"

namespace {

// The completions of the icon toasts now showing, owned by the run's context.
struct PendingCompletions {
  std::set<std::shared_ptr<ITUIToastUtil::Completion>> held;
};

// Lets go of the completion of a toast that is gone without having ended (taken off the screen with the pages it lay
// on, as at a logout): it will never run, and must not keep its page for the rest of the run.
struct CompletionRelease {
  std::weak_ptr<PendingCompletions> pending;
  std::weak_ptr<ITUIToastUtil::Completion> held;
  CompletionRelease(std::weak_ptr<PendingCompletions> p, std::weak_ptr<ITUIToastUtil::Completion> h)
      : pending(std::move(p)), held(std::move(h)) {}
  CompletionRelease(const CompletionRelease&) = delete;
  CompletionRelease& operator=(const CompletionRelease&) = delete;
  ~CompletionRelease() {
    auto completions = pending.lock();
    auto keep = held.lock();
    if (completions && keep) completions->held.erase(keep);
  }
};

// The texts of a blank key: pages hand a reply's message on as it came, and a server may send none.
constexpr const char* kFailureKey = "SYS_ERROR";
constexpr const char* kSuccessKey = "tips_operate_success";
// The refusal whose reason only the service's words tell: what was sent lies outside what it takes.
constexpr const char* kOutsideWhatIsTaken = "PARAM_NOT_ALLOWED";

std::string orGeneral(const std::string& key, const char* general) {
  return ITStringUtil::stringIsEmpty(key) ? std::string(general) : key;
}

// The text of a failed reply: its message; else the text of its code when the strings have one; else blank, which
// the toast shows as the general failure text. A bare code is never shown.
std::string replyKey(const std::string& code, const std::string& msg) {
  if (!ITStringUtil::stringIsEmpty(msg)) return msg;
  const bool codeHasText = !ITStringUtil::stringIsEmpty(code) && plat::localized(code) != code;
  return codeHasText ? code : std::string();
}

}  // namespace

void ITUIToastUtil::showCompleteToastRes(const std::string& key, plat::View* view, Completion completion) {
  showCustomToastWithStringRes(orGeneral(key, kSuccessKey), plat::Image::named("icon_complete"), view,
                               std::move(completion));
}

void ITUIToastUtil::showRemindToastRes(const std::string& key, plat::View* view, Completion completion) {
  showCustomToastWithStringRes(orGeneral(key, kFailureKey), plat::Image::named("icon_remind"), view,
                               std::move(completion));
}

void ITUIToastUtil::showCloseToastRes(const std::string& key, plat::View* view, Completion completion) {
  showCustomToastWithStringRes(orGeneral(key, kFailureKey), plat::Image::named("icon_close"), view,
                               std::move(completion));
}

void ITUIToastUtil::showCloseToastForReply(const std::string& code, const std::string& msg, plat::View* view,
                                           Completion completion) {
  showCloseToastRes(replyKey(code, msg), view, std::move(completion));
}

void ITUIToastUtil::showCloseToastForCode(const std::string& code, plat::View* view, Completion completion) {
  showCloseToastRes(replyKey(code, std::string()), view, std::move(completion));
}

void ITUIToastUtil::showCloseToastForCode(const std::string& code, const std::string& msg, plat::View* view,
                                          Completion completion) {
  showCloseToastRes(replyKey(code, code == kOutsideWhatIsTaken ? msg : std::string()), view, std::move(completion));
}

void ITUIToastUtil::showRemindToastForCode(const std::string& code, plat::View* view, Completion completion) {
  showRemindToastRes(replyKey(code, std::string()), view, std::move(completion));
}

void ITUIToastUtil::showRemindToastForReply(const std::string& code, const std::string& msg, plat::View* view,
                                            Completion completion) {
  showRemindToastRes(replyKey(code, msg), view, std::move(completion));
}

void ITUIToastUtil::showCustomToastWithStringRes(const std::string& key, std::shared_ptr<const plat::Image> image,
                                                 plat::View* view, Completion completion) {
  showCustomToastWithString(ITStringUtil::findStringBy(key), std::move(image), view, std::move(completion));
}

void ITUIToastUtil::showCustomToastWithString(const std::string& text, std::shared_ptr<const plat::Image> image,
                                              plat::View* view, Completion completion) {
  if (!view) return;
  auto hud = std::make_shared<plat::ProgressHud>(*view);
  view->addSubview(hud);
  hud->setDetailsLabelText(text);
  auto icon = std::make_shared<plat::ImageView>(plat::Rect(0, 0, 37, 37));
  icon->setImage(std::move(image));
  hud->setCustomView(icon);
  hud->setMode(plat::HudMode::CustomView);
  // The view keeps the toast until it has been hidden; the page's completion runs before the toast leaves it. The
  // context, not the toast, holds the completion: it usually holds its page, whose view holds the toast, so a toast
  // holding it would keep the page alive for good when the app quits while the toast shows.
  std::weak_ptr<plat::ProgressHud> weak = hud;
  std::shared_ptr<CompletionRelease> release;
  // A page that acts when the toast ends must not be pressed again before then; a toast nothing waits for is only
  // read, and what it lies over still takes the taps.
  hud->setPassesTouches(!completion);
  if (completion) {
    auto pending = plat::Application::current().single<PendingCompletions>();
    auto keep = std::make_shared<Completion>(std::move(completion));
    release = std::make_shared<CompletionRelease>(pending, keep);
    pending->held.insert(std::move(keep));
  }
  hud->setCompletionBlock([weak, release] {
    if (release) {
      if (auto keep = release->held.lock()) {
        if (auto pending = release->pending.lock()) pending->held.erase(keep);
        (*keep)();
      }
    }
    if (auto toast = weak.lock()) toast->removeFromSuperview();
  });
  hud->show(true);
  // The two seconds are counted on the main loop's clock, so the main thread stays free and tests move time.
  hud->hide(true, kIconToastDuration);
}

void ITUIToastUtil::showToast(const std::string& text, int yOffset, plat::View* view) {
  if (auto hud = createToast(text, yOffset, view)) hud->hide(true, kTextToastDuration);
}

std::shared_ptr<plat::ProgressHud> ITUIToastUtil::createToast(const std::string& text, int yOffset, plat::View* view) {
  if (!view) return nullptr;
  // Shown once it reads as it will, so that the same text already on screen is not shown twice.
  auto hud = std::make_shared<plat::ProgressHud>(*view);
  hud->setMode(plat::HudMode::Text);
  hud->setLabelText(text);
  hud->setMargin(10);
  hud->setYOffset(yOffset);
  hud->setOpacity(0.7);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setPassesTouches(true);
  view->addSubview(hud);
  hud->show(true);
  return hud;
}

void ITUIToastUtil::mHudTapRecognizer(plat::GestureRecognizer& recognizer) {
  plat::View* view = recognizer.view();
  if (!view) return;
  auto keep = view->shared_from_this();
  view->removeGestureRecognizer(&recognizer);
  view->removeFromSuperview();
}
