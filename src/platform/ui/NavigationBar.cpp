/*
 * NavigationBar shows one NavigationItem, and showItem installs it and lays out at once.
 * layoutSubviews rebuilds on every pass: it removes the views it placed last time (tracked in
 * shown_), places left items or a back button from the left edge and right items from the right
 * edge, then centres the title in the room left over. Items report changes through change
 * observers that hold the bar weakly and only mark it for layout. screenLine reads the same state
 * into a one-line text summary.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/TerminalText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/Screen.h"

namespace plat {

namespace {
constexpr double kEdgeMargin = 8;
constexpr double kItemSpacing = 8;
}  // namespace

NavigationBarAppearance& NavigationBarAppearance::shared() {
  return *Application::current().single<NavigationBarAppearance>();
}

NavigationBar::NavigationBar() : View(Rect(0, 0, Screen::current().size().width, kHeight)) {
  // The bar starts from the shared appearance's values; later setters override them for this bar
  // only.
  auto& look = NavigationBarAppearance::shared();
  backgroundImage_ = look.backgroundImage;
  barTintColor_ = look.barTintColor;
  titleColor_ = look.titleColor;
  titleFont_ = look.titleFont;
  if (look.tintColor) setTintColor(look.tintColor);
  // A background image makes the bar opaque.
  if (backgroundImage_) translucent_ = false;
}

void NavigationBar::setTitleColor(std::optional<Color> c) {
  titleColor_ = std::move(c);
  setNeedsLayout();
}

void NavigationBar::setTitleFont(std::optional<Font> f) {
  titleFont_ = std::move(f);
  setNeedsLayout();
}

void NavigationBar::showItem(NavigationItem* item, std::optional<std::string> backTitle,
                             std::function<void()> backAction) {
  // Detaches the old item, so its changes no longer trigger a layout of this bar.
  if (item_ && item_ != item) item_->setChangeObserver({});
  item_ = item;
  backTitle_ = std::move(backTitle);
  backAction_ = std::move(backAction);
  if (item_) {
    std::weak_ptr<View> weak = weak_from_this();
    item_->setChangeObserver([weak] {
      if (auto bar = weak.lock()) bar->setNeedsLayout();
    });
  }
  setNeedsLayout();
  layoutIfNeeded();
}

Button* NavigationBar::backButton() const {
  // The back button is reported only while it is actually on the bar.
  return backButton_ && backButton_->superview() == this ? backButton_.get() : nullptr;
}

void NavigationBar::place(const std::shared_ptr<View>& v, double x, bool fromRight) {
  Rect f = v->frame();
  // A view with zero height takes the bar's full height, and taller views are capped at it.
  double w = f.width(), h = std::min(f.height() > 0 ? f.height() : kHeight, kHeight);
  // With fromRight, x is the right edge, so the view ends at x.
  v->setFrame(Rect(fromRight ? x - w : x, (kHeight - h) / 2, w, h));
  // A view is added only once, but its placement repeats on every layout.
  if (v->superview() != this) addSubview(v);
  shown_.push_back(v);
}

void NavigationBar::layoutSubviews() {
  // Views from the last layout are taken off, but only those still in this bar, before placement
  // starts over.
  for (auto& v : shown_) {
    if (v->superview() == this) v->removeFromSuperview();
  }
  shown_.clear();
  if (!item_) return;
  std::weak_ptr<View> weakBar = weak_from_this();
  auto observe = [&](const std::shared_ptr<BarButtonItem>& item) {
    item->setChangeObserver([weakBar] {
      if (auto bar = weakBar.lock()) bar->setNeedsLayout();
    });
  };
  double width = bounds().width();
  double left = kEdgeMargin;
  // Left items take the place of the back button.
  if (!item_->leftBarButtonItems().empty()) {
    for (auto& item : item_->leftBarButtonItems()) {
      observe(item);
      auto v = item->barView();
      place(v, left, false);
      left += v->frame().width() + kItemSpacing;
    }
  } else if (backTitle_ && !item_->hidesBackButton()) {
    // The back button is built once and reused. Its action reads backAction_ at tap time, so a
    // later showItem changes what a tap does.
    if (!backButton_) {
      backButton_ = std::make_shared<Button>(ButtonType::System);
      backButton_->setIdentifier("back");
      std::weak_ptr<View> weak = weak_from_this();
      backButton_->addTarget(
          [weak](Control&) {
            auto bar = weak.lock();
            if (!bar) return;
            auto* self = static_cast<NavigationBar*>(bar.get());
            if (self->backAction_) {
              // A copy runs, so the action may replace backAction_ while it is running.
              auto action = self->backAction_;
              action();
            }
          },
          kControlEventTouchUpInside);
    }
    backButton_->setTitle("‹ " + *backTitle_);
    backButton_->sizeToFit();
    place(backButton_, left, false);
    left += backButton_->frame().width() + kItemSpacing;
  }
  // Right items are laid out from the right edge inward.
  double right = width - kEdgeMargin;
  for (auto& item : item_->rightBarButtonItems()) {
    observe(item);
    auto v = item->barView();
    place(v, right, true);
    right -= v->frame().width() + kItemSpacing;
  }
  std::shared_ptr<View> title = item_->titleView();
  if (!title) {
    // Without a title view, one reused label shows the item's title, in bold 17 and black unless
    // the bar sets a font or colour.
    if (!titleLabel_) titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(titleFont_.value_or(Font::bold(17)));
    titleLabel_->setTextColor(titleColor_.value_or(Color::black()));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setText(item_->title());
    titleLabel_->sizeToFit();
    title = titleLabel_;
  }
  Rect f = title->frame();
  // The title keeps equal room on both sides, sized by the more crowded edge. For width 375, left
  // 80 and right 300, the width is at most 215, placed at x 80.
  double w = std::min(f.width(), std::max(0.0, width - 2 * std::max(left, width - right)));
  double h = std::min(f.height() > 0 ? f.height() : kHeight, kHeight);
  title->setFrame(Rect((width - w) / 2, (kHeight - h) / 2, w, h));
  if (title->superview() != this) addSubview(title);
  shown_.push_back(title);
}

namespace {
bool showsOnlyAnImage(const BarButtonItem& item) {
  // An item with a title never counts as image-only.
  if (!item.title().empty()) return false;
  if (auto* button = dynamic_cast<const Button*>(item.customView().get())) {
    return button->currentTitle().empty() && (button->currentImage() || button->currentBackgroundImage());
  }
  return !item.customView() && item.image();
}
}  // namespace

std::string NavigationBar::screenLine() {
  // Lays out first, so the back button reflects the current item.
  layoutIfNeeded();
  std::string line = "bar:";
  if (!item_) return line;
  std::string leftPart;
  if (!item_->leftBarButtonItems().empty()) {
    // The first left item is what `back` taps; drawn as an arrow, it reads as what it does.
    for (auto& item : item_->leftBarButtonItems()) {
      // Only the first left item can read as [back].
      bool back = leftPart.empty() && showsOnlyAnImage(*item);
      leftPart.append(leftPart.empty() ? "" : " ").append(back ? "[back]" : item->screenLabel());
    }
  } else if (backButton()) {
    leftPart = std::string("[").append(terminalText(backButton_->currentTitle())).append("]");
  }
  std::string titlePart;
  if (auto tv = item_->titleView()) {
    titlePart = tv->describeDetails();
    // A title view with no details falls back to its identifier.
    if (titlePart.empty() && !tv->identifier().empty()) titlePart = "#" + tv->identifier();
  } else if (!item_->title().empty()) {
    titlePart = quoteText(item_->title());
  }
  std::string rightPart;
  for (auto& item : item_->rightBarButtonItems())
    rightPart.append(rightPart.empty() ? "" : " ").append(item->screenLabel());
  // Each empty part shows as "-", so an item with only a title reads as bar: - | <title> | -.
  line.append(" ").append(leftPart.empty() ? "-" : leftPart);
  line.append(" | ").append(titlePart.empty() ? "-" : titlePart);
  line.append(" | ").append(rightPart.empty() ? "-" : rightPart);
  return line;
}

}  // namespace plat
