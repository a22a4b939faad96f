/*
 * Builds modal panels in code. ModalPanel holds the button titles, creates one button per title,
 * and on show places itself over a dimmed full-screen window at alert level. A tap runs
 * buttonTapped, which tells the subclass of the click, runs onClick_, dismisses through the will-
 * and did-dismiss hooks and onDismiss_, then runs that button's own handler. AlertView stacks
 * title, message, fields, content and buttons in a centred card, and skips showing when an
 * identical alert is already up, using an application-wide list of shown alerts. ActionSheet
 * orders buttons destructive first, cancel last, along the screen's bottom.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/TerminalText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {
// Text inside the alert is inset 16 on each side, leaving 238 for title, message and fields.
constexpr double kAlertWidth = 270;

// The alerts on screen, for the check against copies.
struct ShownAlerts {
  // Weak references, so the list never keeps an alert alive; dead or hidden entries are pruned in
  // isShownAlready.
  std::vector<std::weak_ptr<AlertView>> alerts;
};
// Action-sheet buttons add 13 to this, making them 57 high.
constexpr double kButtonHeight = 44;
constexpr double kFieldHeight = 30;
}  // namespace

// --- shared

ModalPanel::ModalPanel() {
  setBackgroundColor(Color::white(0.97));
  layer().setCornerRadius(7);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::bold(17));
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  addSubview(titleLabel_);
}

void ModalPanel::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

// The first title that is not the cancel button becomes firstOtherIndex_, once: with a cancel at 0
// from the constructor, adding "OK" sets it to 1 and later buttons leave it alone.
int ModalPanel::addButtonWithTitle(std::string title) {
  titles_.push_back(std::move(title));
  if (firstOtherIndex_ < 0 && static_cast<int>(titles_.size()) - 1 != cancelIndex_) {
    firstOtherIndex_ = static_cast<int>(titles_.size()) - 1;
  }
  rebuildButtons();
  return static_cast<int>(titles_.size()) - 1;
}

int ModalPanel::addButtonWithTitle(std::string title, std::function<void()> handler) {
  int index = addButtonWithTitle(std::move(title));
  // Resizing to the titles' count keeps handlers aligned with indices; buttons added without a
  // handler leave an empty slot, so the vector may be shorter than titles_.
  buttonHandlers_.resize(titles_.size());
  buttonHandlers_[static_cast<size_t>(index)] = std::move(handler);
  return index;
}

int ModalPanel::addCancelButtonWithTitle(std::string title, std::function<void()> handler) {
  titles_.push_back(std::move(title));
  // A later cancel button takes over cancelIndex_; firstOtherIndex_ is not touched here.
  cancelIndex_ = static_cast<int>(titles_.size()) - 1;
  buttonHandlers_.resize(titles_.size());
  buttonHandlers_.back() = std::move(handler);
  rebuildButtons();
  return cancelIndex_;
}

std::string ModalPanel::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return "";
  return titles_[static_cast<size_t>(index)];
}

int ModalPanel::indexOfButtonTitle(const std::string& title) const {
  auto it = std::find(titles_.begin(), titles_.end(), title);
  // With duplicate titles the first match wins; -1 when none matches.
  return it == titles_.end() ? -1 : static_cast<int>(it - titles_.begin());
}

Button* ModalPanel::buttonAt(int index) const {
  // Titles given to AlertView's or ActionSheet's constructor get buttons only at the next rebuild,
  // so until then this may return null for a valid title index.
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<size_t>(index)].get();
}

void ModalPanel::setContentView(std::shared_ptr<View> view) {
  // The old content is detached only if it still sits in this panel.
  if (content_ && content_->superview() == this) content_->removeFromSuperview();
  content_ = std::move(view);
  if (content_) addSubview(content_);
  setNeedsLayout();
}

// Only missing buttons are created, appended in order; all are retitled, and each button's
// identifier is its title, so duplicate titles share one.
void ModalPanel::rebuildButtons() {
  while (buttons_.size() < titles_.size()) {
    auto b = std::make_shared<Button>(ButtonType::System);
    int index = static_cast<int>(buttons_.size());
    // Empty while the panel has no shared owner, in which case a tap on this button does nothing;
    // show rebuilds the buttons for that reason.
    std::weak_ptr<View> weak = weak_from_this();
    b->addTarget(
        [weak, index](Control&) {
          // The index is fixed when the button is made, matching its position in buttons_ and
          // titles_.
          if (auto v = weak.lock()) static_cast<ModalPanel*>(v.get())->buttonTapped(index);
        },
        kControlEventTouchUpInside);
    addSubview(b);
    buttons_.push_back(b);
  }
  for (size_t i = 0; i < titles_.size(); ++i) {
    buttons_[i]->setTitle(titles_[i]);
    buttons_[i]->setIdentifier(titles_[i]);
  }
  setNeedsLayout();
}

std::string ModalPanel::buttonsText() const {
  std::string s;
  for (size_t i = 0; i < titles_.size(); ++i) {
    // Gives, e.g., "[0:Cancel] [1:OK]".
    s.append(i ? " [" : "[").append(std::to_string(i)).append(":").append(terminalText(titles_[i])).append("]");
  }
  return s;
}

void ModalPanel::show() {
  // Showing twice, or showing a copy of an alert already up, does nothing.
  if (visible_ || isShownAlready()) return;
  // Buttons made before the panel had a shared owner could not refer back to it; make them all now.
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  rebuildButtons();
  // A full-screen window at alert level, with a 40% black view under the panel; only a weak
  // reference to it is kept.
  auto window = std::make_shared<Window>(Screen::current().bounds());
  window->setWindowLevel(kWindowLevelAlert);
  auto dim = std::make_shared<View>(window->bounds());
  dim->setBackgroundColor(Color::black().withAlpha(0.4));
  window->addSubview(dim);
  window->addSubview(shared_from_this());
  window_ = window;
  visible_ = true;
  setNeedsLayout();
  window->setHidden(false);
  window->layoutIfNeeded();
  // Runs last, so an alert registers itself only once it is on screen.
  didShow();
}

void ModalPanel::dismissWithClickedButtonIndex(int index, bool /*animated*/) {
  if (!visible_) return;
  // Keeps the panel alive while delegates and handlers run, since they may drop its last other
  // owner.
  auto keep = shared_from_this();
  notifyWillDismiss(index);
  takeOffScreen();
  notifyDidDismiss(index);
  if (onDismiss_) {
    // The handler is copied so it may replace onDismiss_ while running.
    auto handler = onDismiss_;
    handler(index);
  }
}

// Unlike dismissal, no delegate hook and no handler runs.
void ModalPanel::close() {
  if (!visible_) return;
  auto keep = shared_from_this();
  takeOffScreen();
}

void ModalPanel::takeOffScreen() {
  visible_ = false;
  if (auto w = window_.lock()) {
    removeFromSuperview();
    w->setHidden(true);
  }
  window_.reset();
}

void ModalPanel::closeAll() {
  for (const auto& window : UiApplication::shared().windows()) {
    // Copied because close removes the panel from the window's subviews during the loop; only
    // panels placed directly in a window are found.
    const auto subviews = window->subviews();
    for (const auto& v : subviews) {
      if (auto* panel = dynamic_cast<ModalPanel*>(v.get())) panel->close();
    }
  }
}

void ModalPanel::buttonTapped(int index) {
  if (!visible_) return;
  auto keep = shared_from_this();
  notifyClicked(index);
  if (onClick_) {
    auto handler = onClick_;
    handler(index);
  }
  // The button's own handler runs after the panel is off screen, so it may show another panel
  // without this one in the way.
  dismissWithClickedButtonIndex(index, true);
  if (index >= 0 && static_cast<size_t>(index) < buttonHandlers_.size() &&
      buttonHandlers_[static_cast<size_t>(index)]) {
    auto handler = buttonHandlers_[static_cast<size_t>(index)];
    handler();
  }
}

// --- alert

AlertView::AlertView(std::string title, std::string message, WeakRef<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : delegate_(std::move(delegate)) {
  setTitle(std::move(title));
  messageLabel_ = std::make_shared<Label>();
  messageLabel_->setFont(Font::system(13));
  messageLabel_->setTextAlignment(TextAlignment::Center);
  messageLabel_->setNumberOfLines(0);
  addSubview(messageLabel_);
  setMessage(std::move(message));
  if (cancelButtonTitle) {
    // Titles are stored without buttons; buttons appear at the next rebuild. Cancel "Cancel" with
    // others {"OK","Retry"} gives cancelIndex_ 0 and firstOtherIndex_ 1.
    titles_.push_back(*cancelButtonTitle);
    cancelIndex_ = 0;
  }
  for (auto& t : otherButtonTitles) {
    if (firstOtherIndex_ < 0) firstOtherIndex_ = static_cast<int>(titles_.size());
    titles_.push_back(t);
  }
}

void AlertView::setMessage(std::string message) {
  message_ = std::move(message);
  messageLabel_->setText(message_);
  setNeedsLayout();
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  // Changing the style discards any old fields and their text.
  for (auto& f : fields_) f->removeFromSuperview();
  fields_.clear();
  auto add = [&](bool secure, const char* id) {
    auto f = std::make_shared<TextField>();
    f->setSecureTextEntry(secure);
    f->setIdentifier(id);
    f->setBorderStyle(TextBorderStyle::Line);
    addSubview(f);
    fields_.push_back(f);
  };
  switch (style) {
    case AlertViewStyle::Default:
      break;
    case AlertViewStyle::SecureTextInput:
      add(true, "alertTextField");
      break;
    case AlertViewStyle::PlainTextInput:
      add(false, "alertTextField");
      break;
    case AlertViewStyle::LoginAndPasswordInput:
      add(false, "alertLoginField");
      add(true, "alertPasswordField");
      break;
  }
  setNeedsLayout();
}

TextField* AlertView::textFieldAtIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(fields_.size())) return nullptr;
  return fields_[static_cast<size_t>(index)].get();
}

void AlertView::layoutSubviews() {
  double inner = kAlertWidth - 32;
  // Rows stack downward from 20: title 21 high and message 16 high with two buttons give
  // 20+21+4+16+12+44 = 117, the alert's height.
  double y = 20;
  Size t = textSize(title_, titleLabel_->font(), inner);
  titleLabel_->setFrame(Rect(16, y, inner, t.height));
  y += t.height + 4;
  Size m = textSize(message_, messageLabel_->font(), inner);
  messageLabel_->setFrame(Rect(16, y, inner, m.height));
  y += m.height + 12;
  for (auto& f : fields_) {
    f->setFrame(Rect(16, y, inner, kFieldHeight));
    y += kFieldHeight + 6;
  }
  if (content_) {
    Rect c = content_->frame();
    content_->setFrame(Rect((kAlertWidth - c.width()) / 2, y, c.width(), c.height()));
    y += c.height() + 8;
  }
  // Two buttons side by side, more stacked.
  if (buttons_.size() == 2) {
    buttons_[0]->setFrame(Rect(0, y, kAlertWidth / 2, kButtonHeight));
    buttons_[1]->setFrame(Rect(kAlertWidth / 2, y, kAlertWidth / 2, kButtonHeight));
    y += kButtonHeight;
  } else {
    for (auto& b : buttons_) {
      b->setFrame(Rect(0, y, kAlertWidth, kButtonHeight));
      y += kButtonHeight;
    }
  }
  Size screen = Screen::current().size();
  // Centred on screen both ways, the height being the total stacked above.
  setFrame(Rect((screen.width - kAlertWidth) / 2, (screen.height - y) / 2, kAlertWidth, y));
}

std::string AlertView::describeDetails() const {
  std::string s = quoteText(title_);
  if (!message_.empty()) s.append(" ").append(quoteText(message_));
  if (!titles_.empty()) s.append(" ").append(buttonsText());
  return s;
}

bool AlertView::isShownAlready() const {
  // An alert with content of its own says more than its texts: it is never taken for a copy.
  if (content_) return false;
  auto& shown = Application::current().single<ShownAlerts>()->alerts;
  std::erase_if(shown, [](const std::weak_ptr<AlertView>& weak) {
    auto alert = weak.lock();
    return !alert || !alert->isVisible();
  });
  return std::any_of(shown.begin(), shown.end(), [this](const std::weak_ptr<AlertView>& weak) {
    auto alert = weak.lock();
    return alert.get() != this && !alert->contentView() && alert->title() == title() && alert->message() == message_ &&
           alert->titles_ == titles_;
  });
}

void AlertView::didShow() {
  Application::current().single<ShownAlerts>()->alerts.push_back(
      std::static_pointer_cast<AlertView>(shared_from_this()));
}

void AlertView::notifyClicked(int index) {
  // The delegate is held weakly; once it is gone the hooks do nothing.
  if (auto d = delegate_.lock()) d->clickedButtonAtIndex(*this, index);
}

void AlertView::notifyWillDismiss(int index) {
  if (auto d = delegate_.lock()) d->willDismissWithButtonIndex(*this, index);
}

void AlertView::notifyDidDismiss(int index) {
  if (auto d = delegate_.lock()) d->didDismissWithButtonIndex(*this, index);
}

// --- action sheet

ActionSheet::ActionSheet(std::string title, WeakRef<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle, std::vector<std::string> otherButtonTitles)
    : delegate_(std::move(delegate)) {
  setTitle(std::move(title));
  titleLabel_->setFont(Font::system(13));
  // Destructive first, then others, cancel last: "Delete", {"Share"}, "Cancel" gives indices 0, 1
  // and 2.
  if (destructiveButtonTitle) {
    destructiveIndex_ = 0;
    titles_.push_back(*destructiveButtonTitle);
  }
  for (auto& t : otherButtonTitles) {
    if (firstOtherIndex_ < 0) firstOtherIndex_ = static_cast<int>(titles_.size());
    titles_.push_back(t);
  }
  if (cancelButtonTitle) {
    cancelIndex_ = static_cast<int>(titles_.size());
    titles_.push_back(*cancelButtonTitle);
  }
}

// The view is ignored; the sheet shows over the whole screen like any panel.
void ActionSheet::showInView(View* /*view*/) { show(); }

// Full width less 8 on each side, resting 8 above the bottom: on a 375×667 screen with no title
// and three buttons, width 359, height 171 and top at 488.
void ActionSheet::layoutSubviews() {
  Size screen = Screen::current().size();
  double width = screen.width - 16;
  double y = 0;
  if (!title_.empty()) {
    Size t = textSize(title_, titleLabel_->font(), width - 32);
    titleLabel_->setFrame(Rect(16, 12, width - 32, t.height));
    y = t.height + 24;
  }
  for (auto& b : buttons_) {
    b->setFrame(Rect(0, y, width, kButtonHeight + 13));
    y += kButtonHeight + 13;
  }
  setFrame(Rect(8, screen.height - y - 8, width, y));
}

std::string ActionSheet::describeDetails() const {
  // An empty title is left out rather than shown as an empty quote.
  std::string s = title_.empty() ? "" : quoteText(title_) + " ";
  return s + buttonsText();
}

void ActionSheet::notifyClicked(int index) {
  if (auto d = delegate_.lock()) d->clickedButtonAtIndex(*this, index);
}

void ActionSheet::notifyWillDismiss(int index) {
  if (auto d = delegate_.lock()) d->willDismissWithButtonIndex(*this, index);
}

void ActionSheet::notifyDidDismiss(int index) {
  if (auto d = delegate_.lock()) d->didDismissWithButtonIndex(*this, index);
}

}  // namespace plat
