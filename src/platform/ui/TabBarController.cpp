/*
 * Builds a tab bar and a container that shows one child page at a time. The controller owns the
 * children; refreshBar hands their tab items to the TabBar, which keeps one button per item,
 * reuses buttons across calls and observes each item so that an edit redraws its button. A tap
 * reaches userSelected through the bar's selection handler, which asks the delegate and then
 * either switches pages or pops a selected navigation stack to its root. showSelected swaps the
 * child views inside the content view, wrapped in appearance transitions only while on screen, and
 * layoutContainer sizes the content and the bar, hiding the bar for pages pushed with
 * hidesBottomBarWhenPushed.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/foundation/TerminalText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Object.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

namespace {
constexpr double kImageSide = 30;
constexpr double kTitleHeight = 14;
}  // namespace

// --- one tab

TabBarButton::TabBarButton()
    : image_(std::make_shared<ImageView>()), title_(std::make_shared<Label>()), badge_(std::make_shared<Label>()) {
  title_->setFont(Font::system(10));
  title_->setTextAlignment(TextAlignment::Center);
  badge_->setFont(Font::system(13));
  badge_->setTextAlignment(TextAlignment::Center);
  badge_->setTextColor(Color::whiteColor());
  badge_->setBackgroundColor(Color::red());
  badge_->setHidden(true);
  addSubview(image_);
  addSubview(title_);
  addSubview(badge_);
}

void TabBarButton::show(TabBarItem* item, bool selected) {
  item_ = item;
  setSelected(selected);
  // A null item only records the selection; the image and labels keep what they showed before.
  if (!item) return;
  setEnabled(item->isEnabled());
  // The selected image is used only when the tab is selected and the item has one.
  image_->setImage(selected && item->selectedImage() ? item->selectedImage() : item->image());
  title_->setText(item->title());
  unsigned state = selected ? kControlStateSelected : kControlStateNormal;
  // Without an item colour for this state, a selected title is drawn in rgb(0,122,255) and any
  // other in gray.
  title_->setTextColor(item->titleColor(state).value_or(selected ? Color::rgb(0, 122, 255) : Color::gray()));
  if (auto f = item->titleFont(state)) title_->setFont(*f);
  // The badge shows whenever the item has a badge value, an empty one included.
  badge_->setHidden(!item->badgeValue());
  badge_->setText(item->badgeValue().value_or(""));
  setNeedsLayout();
}

std::string TabBarButton::badgeText() const { return badge_->isHidden() ? "" : badge_->text(); }

void TabBarButton::layoutSubviews() {
  Rect b = bounds();
  image_->setFrame(Rect((b.width() - kImageSide) / 2, 3, kImageSide, kImageSide));
  title_->setFrame(Rect(0, b.height() - kTitleHeight - 1, b.width(), kTitleHeight));
  Size badge = textSize(badge_->text(), badge_->font());
  // The badge is the text width plus 10, at least 18, centred on the image's right edge: a 75-wide
  // button with 12-wide text gives w = 22 and x = 37.5 + 15 - 11 = 41.5.
  double w = std::max(18.0, badge.width + 10);
  badge_->setFrame(Rect(b.width() / 2 + kImageSide / 2 - w / 2, 2, w, 18));
  // Radius 9 is half the 18-point height, which rounds both ends.
  badge_->layer().setCornerRadius(9);
}

std::string TabBarButton::describeDetails() const {
  std::string s = quoteText(title_->text());
  if (!badgeText().empty()) s += " badge=" + badgeText();
  if (isSelected()) s += " (selected)";
  return s;
}

std::string TabBarButton::visibleText() const { return title_->text(); }

// --- bar

TabBar::TabBar() : View(Rect(0, 0, Screen::current().size().width, kHeight)) {}

void TabBar::setItems(std::vector<TabBarItem*> items, int selected) {
  // Surplus buttons are dropped from the end, so each remaining button keeps the index its tap
  // closure captured.
  while (buttons_.size() > items.size()) {
    buttons_.back()->removeFromSuperview();
    buttons_.pop_back();
  }
  std::weak_ptr<View> weak = weak_from_this();
  while (buttons_.size() < items.size()) {
    auto button = std::make_shared<TabBarButton>();
    int index = static_cast<int>(buttons_.size());
    // The closure holds the bar weakly, so a tap after the bar is gone does nothing.
    button->addTarget(
        [weak, index](Control&) {
          auto bar = weak.lock();
          if (!bar) return;
          auto* self = static_cast<TabBar*>(bar.get());
          if (self->onSelect_) {
            // The copy keeps the handler alive even if the selection replaces it while it runs.
            auto handler = self->onSelect_;
            handler(index);
          }
        },
        kControlEventTouchUpInside);
    addSubview(button);
    buttons_.push_back(button);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    buttons_[i]->show(items[i], static_cast<int>(i) == selected);
    // When an item changes, the button at its index is shown again with that button's current item
    // and selection.
    items[i]->setChangeObserver([weak, i] {
      auto bar = weak.lock();
      if (!bar) return;
      auto* self = static_cast<TabBar*>(bar.get());
      // The bar may have fewer buttons by the time the item changes.
      if (i < self->buttons_.size()) {
        auto& b = self->buttons_[i];
        b->show(b->item(), b->isSelected());
      }
    });
  }
  setNeedsLayout();
}

void TabBar::layoutSubviews() {
  if (buttons_.empty()) return;
  Rect b = bounds();
  // Buttons split the width equally: 375 points with 5 tabs gives 75 each.
  double w = b.width() / static_cast<double>(buttons_.size());
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setFrame(Rect(w * static_cast<double>(i), 0, w, b.height()));
  }
}

// One line like "tabs: [Home] [Mail (3)]*", with * after the selected tab.
std::string TabBar::screenLine() const {
  std::string line = "tabs:";
  for (auto& b : buttons_) {
    std::string label = "[";
    label += terminalText(b->titleLabel().text());
    if (!b->badgeText().empty()) label.append(" (").append(terminalText(b->badgeText())).append(")");
    label += "]";
    if (b->isSelected()) label += "*";
    line += " " + label;
  }
  return line;
}

// --- controller

TabBarController::TabBarController() = default;

TabBar& TabBarController::tabBar() {
  if (!bar_) {
    bar_ = std::make_shared<TabBar>();
    // Captures the controller by raw pointer; the controller holds the bar.
    TabBarController* self = this;
    bar_->setSelectionHandler([self](int index) { self->userSelected(index); });
  }
  return *bar_;
}

void TabBarController::loadView() {
  auto root = makeRootView();
  content_ = std::make_shared<View>();
  root->addSubview(content_);
  // Creates the bar and its selection handler on first use, before it is added.
  tabBar();
  root->addSubview(bar_);
  setView(root);
  refreshBar();
  // Only the selected page's view is loaded here; the other pages load when first selected.
  if (auto* vc = selectedViewController()) content_->addSubview(vc->view());
}

void TabBarController::refreshBar() {
  std::vector<TabBarItem*> items;
  for (auto& c : children_) items.push_back(&c->tabBarItem());
  tabBar().setItems(std::move(items), selected_);
}

ViewController* TabBarController::selectedViewController() const {
  // -1 or any out-of-range index means no page is selected.
  if (selected_ < 0 || selected_ >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(selected_)].get();
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
  if (auto* vc = selectedViewController()) return {vc};
  return {};
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool /*animated*/) {
  ViewController* old = selectedViewController();
  // old points into these children, so they are kept until showSelected has taken the old view
  // away.
  auto keep = children_;  // the old pages live until the switch is done
  for (auto& c : children_) parentRef(*c) = nullptr;
  children_.clear();
  for (auto& c : controllers) {
    // A controller is detached from any other parent before it is adopted.
    if (c->parentViewController()) c->removeFromParentViewController();
    adoptChild(c);
  }
  // A still-valid index is kept, otherwise it falls back to 0, or -1 when empty: index 3 with two
  // new pages becomes 0.
  if (children_.empty()) {
    selected_ = -1;
  } else if (selected_ < 0 || selected_ >= static_cast<int>(children_.size())) {
    selected_ = 0;
  }
  refreshBar();
  // Nothing is swapped when the same controller stays selected.
  showSelected(old);
}

void TabBarController::setSelectedIndex(int index) {
  // Out-of-range and current indices are ignored, so no transition runs for them.
  if (index < 0 || index >= static_cast<int>(children_.size()) || index == selected_) return;
  ViewController* old = selectedViewController();
  selected_ = index;
  refreshBar();
  showSelected(old);
}

void TabBarController::setSelectedViewController(const ViewController* vc) {
  for (size_t i = 0; i < children_.size(); ++i) {
    // Matched by pointer; a controller that is not a child changes nothing.
    if (children_[i].get() == vc) setSelectedIndex(static_cast<int>(i));
  }
}

void TabBarController::showSelected(ViewController* old) {
  ViewController* now = selectedViewController();
  // Before the view loads there is nothing to swap; loadView adds the selected view later.
  if (!isViewLoaded() || old == now) return;
  bool onScreen = isOnScreen();
  // Loads the new page's view before its appearance transition begins.
  if (now) now->view();
  if (onScreen) {
    if (old) old->beginAppearanceTransition(false, false);
    if (now) now->beginAppearanceTransition(true, false);
  }
  if (old) {
    // The old view is removed only if it still sits in the content view.
    if (View* v = old->viewIfLoaded(); v && v->superview() == content_.get()) v->removeFromSuperview();
  }
  if (now) {
    content_->addSubview(now->view());
    now->view()->setFrame(content_->bounds());
  }
  if (onScreen) {
    if (old) old->endAppearanceTransition();
    if (now) now->endAppearanceTransition();
  }
  // Relayout so that the bar's visibility follows the new page.
  viewIfLoaded()->setNeedsLayout();
}

void TabBarController::userSelected(int index) {
  if (index < 0 || index >= static_cast<int>(children_.size())) return;
  auto vc = children_[static_cast<size_t>(index)];
  // A delegate veto leaves everything as it was and sends no didSelect.
  if (auto d = delegate_.lock(); d && !d->shouldSelectViewController(*this, *vc)) return;
  // Tapping the selected tab pops its navigation stack to the root instead of reselecting.
  if (index == selected_) {
    if (auto* nav = dynamic_cast<NavigationController*>(vc.get())) nav->popToRootViewController(true);
  } else {
    setSelectedIndex(index);
  }
  // didSelect is sent after the switch and after the re-tap pop alike.
  if (auto d = delegate_.lock()) d->didSelectViewController(*this, *vc);
}

bool TabBarController::hidesBar() const {
  // A page pushed with hidesBottomBarWhenPushed hides the bar, and so do the pages above it.
  bool hideBar = false;
  if (auto* nav = dynamic_cast<NavigationController*>(selectedViewController())) {
    const auto& stack = nav->viewControllers();
    // Index 0 is skipped, so the root page's flag never hides the bar.
    for (size_t i = 1; i < stack.size(); ++i) hideBar = hideBar || stack[i]->hidesBottomBarWhenPushed();
  }
  return hideBar;
}

Size TabBarController::childViewSize(const ViewController& /*child*/) const {
  const Size own = initialViewSize();
  // The bar's height is taken off unless the bar is hidden, never going below 0.
  return Size{own.width, hidesBar() ? own.height : std::max(0.0, own.height - TabBar::kHeight)};
}

void TabBarController::layoutContainer() {
  View* root = viewIfLoaded();
  if (!root || !content_) return;
  Rect b = root->bounds();
  const bool hideBar = hidesBar();
  // A hidden bar still gets its frame, while the content then takes the full height.
  tabBar().setHidden(hideBar);
  tabBar().setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
  content_->setFrame(Rect(0, 0, b.width(), hideBar ? b.height() : b.height() - TabBar::kHeight));
  // Every subview of the content view, the selected page's view among them, fills it.
  for (auto& v : content_->subviews()) v->setFrame(content_->bounds());
}

}  // namespace plat
