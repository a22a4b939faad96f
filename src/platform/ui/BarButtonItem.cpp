/*
 * Bar-button items keep their title, image, enabled flag and identifier, and each setter goes
 * through changed(), which copies these onto the item's button once barView has made it and then
 * tells the observer, so the bar showing the item lays out again. The button is made lazily and
 * holds the item only weakly, and a tap on it reaches trigger, which runs the action. screenLabel
 * gives the bracketed text the screen shows for the item. Navigation items only store their parts
 * and call their observer from every setter.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/TerminalText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

// Items come from make_shared because barView and trigger rely on weak_from_this and
// shared_from_this; fields are set directly here, so no observer hears of it.
std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, Action action, BarButtonItemStyle style) {
  auto item = std::make_shared<BarButtonItem>();
  item->title_ = std::move(title);
  item->action_ = std::move(action);
  item->style_ = style;
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<const Image> image, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->image_ = std::move(image);
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

// With no button made yet only the observer hears; an empty title clears the button's title so it
// falls back, and the button's identifier is the item's identifier, or its title when that is
// empty.
void BarButtonItem::changed() {
  if (button_) {
    button_->setTitle(title_.empty() ? std::nullopt : std::optional<std::string>(title_));
    button_->setImage(image_);
    button_->setEnabled(enabled_);
    button_->setIdentifier(identifier_.empty() ? title_ : identifier_);
  }
  if (observer_) observer_();
}

void BarButtonItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void BarButtonItem::setImage(std::shared_ptr<const Image> image) {
  image_ = std::move(image);
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
  changed();
}

void BarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  // A custom view that is a control takes no touches while its item is disabled, as the item's own button does.
  if (auto* control = dynamic_cast<Control*>(customView_.get())) control->setEnabled(enabled);
  changed();
}

void BarButtonItem::setIdentifier(std::string identifier) {
  identifier_ = std::move(identifier);
  changed();
}

void BarButtonItem::trigger() {
  if (!enabled_ || !action_) return;
  // The self reference keeps the item alive while the action runs even if the action drops its
  // last owner, and the copy keeps the running function alive if the action replaces action_.
  auto self = shared_from_this();
  auto action = action_;
  action(*this);
}

std::shared_ptr<View> BarButtonItem::barView() {
  if (customView_) return customView_;
  if (!button_) {
    button_ = std::make_shared<Button>(ButtonType::System);
    auto& look = BarButtonItemAppearance::shared();
    for (auto& [state, color] : look.titleColors) button_->setTitleColor(color, state);
    if (auto it = look.titleFonts.find(kControlStateNormal); it != look.titleFonts.end()) button_->setFont(it->second);
    // The target holds the item weakly: the item owns the button, so a strong capture would keep
    // both alive for good.
    std::weak_ptr<BarButtonItem> weak = weak_from_this();
    button_->addTarget(
        [weak](Control&) {
          if (auto item = weak.lock()) item->trigger();
        },
        kControlEventTouchUpInside);
    // The observer is set aside while the new button takes the item's state, so making the view
    // does not ask the bar to lay out again.
    auto observer = std::move(observer_);
    changed();
    observer_ = std::move(observer);
    button_->sizeToFit();
    Rect f = button_->frame();
    // Height is 44; width is the set width when above 0, else the fitted width but at least 30, so
    // a title fitted to 20 gives 30.
    button_->setFrame(Rect(f.x(), f.y(), width_ > 0 ? width_ : std::max(f.width(), 30.0), 44));
  }
  return button_;
}

std::string BarButtonItem::screenLabel() const {
  std::string inner;
  if (customView_) {
    inner = customView_->describeDetails();
    if (inner.empty() && !customView_->identifier().empty()) inner = "#" + customView_->identifier();
  } else if (!title_.empty()) {
    inner = terminalText(title_);
  } else if (image_) {
    inner = imageScreenName(*image_);
  }
  // A picture is no name to tap by: the item's view is found by its identifier, so the screen shows that.
  const View* shown = customView_ ? customView_.get() : button_.get();
  // An inner text starting with '<' is an image name; before barView has made the button there is
  // no view to name, so it reads (no reference).
  if (inner.rfind('<', 0) == 0)
    inner += shown && !shown->identifier().empty() ? " #" + shown->identifier() : " (no reference)";
  if (inner.empty()) inner = "(no label)";
  // A disabled control as the custom view says so itself.
  const auto* control = dynamic_cast<const Control*>(customView_.get());
  if (!enabled_ && !(control && !control->isEnabled())) inner += " (disabled)";
  return "[" + inner + "]";
}

BarButtonItemAppearance& BarButtonItemAppearance::shared() {
  return *Application::current().single<BarButtonItemAppearance>();
}

// --- navigation item

void NavigationItem::changed() {
  if (observer_) observer_();
}

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  // A null item leaves no left items at all.
  left_.clear();
  if (item) left_.push_back(std::move(item));
  changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  right_.clear();
  if (item) right_.push_back(std::move(item));
  changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

}  // namespace plat
