/*
 * Builds a menu row of item buttons inside a paging scroll view. Each button is tagged with its
 * item's identifier parsed as an integer. That tag is how selectBtn finds a button and what the
 * delegate receives as text. A tap goes to tabBarBtnClick, which moves the selection and slides
 * the indicator line. selectBtn reuses tabBarBtnClick and then scrolls. toNext pages through the
 * row using scrollWidth, which initTabBar records.
 */
#include "core/ITSecondaryMenuView.h"

#include <chrono>
#include <cmath>

#include "platform/foundation/TextValue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

using plat::Rect;

namespace {

constexpr double kNextButtonWidth = 32;
constexpr double kPageStep = 288;
// The platform's duration for an animation block that names none.
constexpr auto kDefaultAnimation = std::chrono::milliseconds(200);
constexpr auto kPageAnimation = std::chrono::milliseconds(500);

}  // namespace

ITSecondaryMenuView::ITSecondaryMenuView(const Rect& frame) : View(frame) {
  backgroundView_ = std::make_shared<plat::ImageView>(frame);
  backgroundView_->setBackgroundColor(plat::Color::whiteColor());
  addSubview(backgroundView_);
  btnScrollView_ = std::make_shared<plat::ScrollView>(Rect());
  btnScrollView_->setPagingEnabled(true);
  btnScrollView_->setShowsHorizontalScrollIndicator(false);
  btnScrollView_->setDelegate(plat::WeakRef<plat::ScrollViewDelegate>::self(this));
  addSubview(btnScrollView_);
}

ITSecondaryMenuView::ITSecondaryMenuView(const Rect& frame, std::vector<ITMenuItem> items)
    : ITSecondaryMenuView(frame) {
  // Without items, no buttons are built and tabBarItems stays empty.
  if (items.empty()) return;
  tabBarItems = std::move(items);
  initTabBar();
}

void ITSecondaryMenuView::initTabBar() {
  const Rect f = frame();
  const double W = f.width(), H = f.height();
  const size_t n = tabBarItems.size();
  if (n < 2) {
    // With fewer than two items the menu collapses to zero height and nothing else is built.
    setFrame(Rect(f.x(), f.y(), W, 0));
    backgroundView_->setFrame(frame());
    return;
  }
  // With two or three items each button gets an equal share, e.g. 320 / 3 ≈ 106.7, and nothing
  // scrolls.
  double visible = W, w = W / static_cast<double>(n), content = W;
  if (n > 3) {
    // With more than three items, 32 points are kept for the next button and three buttons fit in
    // what remains. For W = 320 and 5 items, visible is 288, w is 96 and content is 480.
    visible = W - kNextButtonWidth;
    w = visible / 3;
    content = static_cast<double>(n) * w;
    btnScrollView_->setContentSize({content, 0});
    // The buttons belong to this menu and act only while it holds them.
    auto next = std::make_shared<plat::Button>(Rect(visible, 0, kNextButtonWidth, H - 1));
    next->setTitle(std::string("\\u"));
    next->setTitleEdgeInsets({0, 0, 5, 0});
    next->setTitleColor(plat::Color::black());
    next->setFont(plat::Font::bold(18));
    next->setBackgroundColor(plat::Color::clear());
    next->setTag(kNextButtonTag);
    next->addTarget([this](plat::Control&) { toNext(); }, plat::kControlEventTouchUpInside, this);
    addSubview(next);
    // Carries the bottom line on under the next button.
    auto line = std::make_shared<plat::View>(Rect(visible, H - 1, w, 1));
    line->setBackgroundColor(plat::Color::lightGray());
    addSubview(line);
  }
  // toNext reads this value to know where the row ends.
  scrollWidth = content;
  btnScrollView_->setFrame(Rect(0, 0, visible, H));

  itemButtons_.clear();
  for (size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i) * w;
    auto button = std::make_shared<plat::Button>(Rect(x, 0, w, H - 1));
    // Two items with the same identifier get the same tag; selectBtn then finds the first one.
    button->setTag(plat::textIntValue(tabBarItems[i].identifer));
    button->setTitle(tabBarItems[i].title);
    button->setFont(plat::Font::system(15));
    button->setTitleColor(plat::Color::black());
    button->setTitleColor(plat::Color::rgb(44, 153, 243), plat::kControlStateSelected);
    button->setBackgroundColor(plat::Color::clear());
    button->setAdjustsImageWhenHighlighted(false);
    button->addTarget([this](plat::Control& sender) { tabBarBtnClick(sender); }, plat::kControlEventTouchUpInside,
                      this);
    btnScrollView_->addSubview(button);
    itemButtons_.push_back(button);
    if (i == 0) {
      // The first button starts selected and the indicator starts under it.
      button->setSelected(true);
      selectedBtn_ = button;
    } else {
      // Every button after the first gets a divider at its left edge that spans 20% to 80% of the
      // height.
      auto divider = std::make_shared<plat::View>(Rect(x, static_cast<float>(0.2 * H), 1, 0.6 * H));
      divider->setBackgroundColor(plat::Color::rgb(222, 222, 222));
      btnScrollView_->addSubview(divider);
    }
  }
  auto bottom = std::make_shared<plat::View>(Rect(0, H - 1, content, 1));
  bottom->setBackgroundColor(plat::Color::rgb(244, 244, 244));
  btnScrollView_->addSubview(bottom);
  // The indicator is 1 point high, one button wide and sits just above the 1-point bottom line. It
  // is added after the buttons so it draws above them.
  navTitleTopView_ = std::make_shared<plat::ImageView>(Rect(0, H - 2, w, 1));
  navTitleTopView_->setImage(plat::Image::named("icon_menu_line"));
  btnScrollView_->addSubview(navTitleTopView_);
}

void ITSecondaryMenuView::tabBarBtnClick(plat::Control& sender) {
  auto* button = dynamic_cast<plat::Button*>(&sender);
  // A control that is not a button, or the button already selected, changes nothing and the
  // delegate is not called.
  if (!button || button == selectedBtn()) return;
  if (auto old = selectedBtn_.lock()) old->setSelected(false);
  button->setSelected(true);
  for (const auto& b : itemButtons_) {
    // The owning pointer is found so the weak selectedBtn_ can follow the new button.
    if (b.get() == button) selectedBtn_ = b;
  }
  if (navTitleTopView_) {
    plat::View::animate(kDefaultAnimation, [&] {
      Rect f = navTitleTopView_->frame();
      // Only x moves: the indicator keeps its height, width and y.
      navTitleTopView_->setFrame(Rect(button->frame().x(), f.y(), f.width(), f.height()));
    });
  }
  if (auto d = delegate.lock()) d->tabTabBarView(*this, std::to_string(button->tag()));
}

void ITSecondaryMenuView::selectBtn(long identifier) {
  std::shared_ptr<plat::Button> button;
  for (const auto& b : itemButtons_) {
    if (b->tag() == identifier) {
      button = b;
      break;
    }
  }
  if (!button) return;
  tabBarBtnClick(*button);
  // With fewer than four items every button is already visible, so there is no scrolling.
  if (tabBarItems.size() < 4) return;
  for (size_t i = 0; i < tabBarItems.size(); ++i) {
    if (plat::textIntValue(tabBarItems[i].identifer) != identifier) continue;
    const Rect f = button->frame();
    // For index 3 or higher the offset puts the button in the third visible slot. With w = 96 and
    // index 4, x = 384 - 192 = 192, so buttons 2 to 4 show. Below index 3 the button is placed at
    // the left edge.
    const double x = i >= 3 ? f.x() - 2 * f.width() : f.x();
    btnScrollView_->setContentOffset({x, btnScrollView_->contentOffset().y});
    break;
  }
}

void ITSecondaryMenuView::toNext() {
  const double x = btnScrollView_->contentOffset().x;
  double next = 0;
  if (x + kPageStep < scrollWidth) {
    // Moves a full 288 when at least that much remains beyond the next page, otherwise just enough
    // to reach the end. With scrollWidth 480 and x = 0, the remainder is 192, so next is 192. From
    // x = 192 the test fails and next stays 0, which wraps back to the start.
    next = scrollWidth - x - kPageStep < kPageStep ? x + (scrollWidth - x - kPageStep) : x + kPageStep;
  }
  const double y = btnScrollView_->contentOffset().y;
  plat::View::animate(kPageAnimation, [&] { btnScrollView_->setContentOffset({next, y}); });
}
