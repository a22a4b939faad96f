/*
 * Shows five price pictures as a carousel. The chosen one sits in the middle at the large size,
 * its neighbours at the middle size and the outer two small. Taps choose a picture directly, and
 * swipes step the choice around the ring. Every change of choice lays out the five pictures again
 * with a short animation. Disabling stops the taps and removes the swipes.
 */
#include "salons/ITPriceRoundView.h"

#include <algorithm>
#include <chrono>

#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr const char* kNames[] = {"ten", "twenty", "fifty", "onehundred", "fivehundred"};
// The sides of the three picture sizes when the bundle has no picture of that name.
constexpr double kSmall = 36, kMiddle = 48, kLarge = 64;

// A missing picture becomes a filled square of the given side, so layout always has a size to use.
std::shared_ptr<const plat::Image> pictureNamed(const std::string& name, double side) {
  if (auto picture = plat::Image::named(name)) return picture;
  return plat::Image::filled(plat::Size{side, side}, plat::Color::rgb(253, 121, 75));
}

int wrapped(int index) {
  // A modulo that stays in 0..4 for negatives too: -1 gives 4, and 5 gives 0.
  return ((index % ITPriceRoundView::kCount) + ITPriceRoundView::kCount) % ITPriceRoundView::kCount;
}

}  // namespace

ITPriceRoundView::ITPriceRoundView(const Rect& frame) : plat::View(frame) {
  for (int i = 0; i < kCount; ++i) {
    const std::string name = std::string("details_") + kNames[i];
    smallImageNames[static_cast<size_t>(i)] = name + "_small";
    middleImageNames[static_cast<size_t>(i)] = name + "_middle";
    largeImageNames[static_cast<size_t>(i)] = name + "_large";
  }
  // Each size's side is read from the first price's picture and used for all five when the gap is
  // computed.
  smallSize = pictureNamed(smallImageNames[0], kSmall)->size().width;
  middleSize = pictureNamed(middleImageNames[0], kMiddle)->size().width;
  largeSize = pictureNamed(largeImageNames[0], kLarge)->size().width;
  for (int i = 0; i < kCount; ++i) {
    auto view = plat::makeView<plat::ImageView>("price" + std::to_string(kPrices[static_cast<size_t>(i)]), Rect());
    view->setTag(kFirstTag + i);
    view->setImage(pictureNamed(smallImageNames[static_cast<size_t>(i)], kSmall));
    view->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget([this, i](plat::GestureRecognizer&) { setSelectedIndex(i); }, this);
    view->addGestureRecognizer(tap);
    addSubview(view);
    pictures_[static_cast<size_t>(i)] = view;
  }
  addSwipes();
}

std::shared_ptr<ITPriceRoundView> ITPriceRoundView::priceRoundView() {
  return plat::makeView<ITPriceRoundView>("priceRoundView",
                                          Rect(0, 0, plat::Screen::current().bounds().width(), kHeight));
}

plat::ImageView* ITPriceRoundView::picture(int index) const {
  return index >= 0 && index < kCount ? pictures_[static_cast<size_t>(index)].get() : nullptr;
}

void ITPriceRoundView::setSelectedIndex(int index) {
  // An out-of-range or unchanged choice does nothing, so no layout pass runs.
  if (index < 0 || index >= kCount || index == selectedIndex_) return;
  selectedIndex_ = index;
  setNeedsLayout();
  // Layout runs right away, so the animation starts from this choice.
  layoutIfNeeded();
}

void ITPriceRoundView::setSelectedPrice(int price) {
  auto it = std::find(kPrices.begin(), kPrices.end(), price);
  // A price not in kPrices leaves the choice as it was.
  if (it != kPrices.end()) setSelectedIndex(static_cast<int>(it - kPrices.begin()));
}

void ITPriceRoundView::setEnable(bool enable) {
  enable_ = enable;
  for (auto& view : pictures_) view->setUserInteractionEnabled(enable);
  // The swipes are made again on enabling; addSwipes does nothing while they exist.
  if (enable) return addSwipes();
  for (auto* swipe : {&leftSwipe, &rightSwipe}) {
    if (*swipe) removeGestureRecognizer(swipe->get());
    swipe->reset();
  }
}

void ITPriceRoundView::addSwipes() {
  // leftSwipe stands for both swipes, which are made and removed together.
  if (leftSwipe) return;
  leftSwipe = std::make_shared<plat::SwipeGestureRecognizer>();
  leftSwipe->setDirection(plat::kSwipeLeft);
  // Swiping left brings the next price to the middle, wrapping from the last price to the first.
  leftSwipe->addTarget([this](plat::GestureRecognizer&) { setSelectedIndex(wrapped(selectedIndex_ + 1)); }, this);
  rightSwipe = std::make_shared<plat::SwipeGestureRecognizer>();
  rightSwipe->setDirection(plat::kSwipeRight);
  rightSwipe->addTarget([this](plat::GestureRecognizer&) { setSelectedIndex(wrapped(selectedIndex_ - 1)); }, this);
  addGestureRecognizer(leftSwipe);
  addGestureRecognizer(rightSwipe);
}

void ITPriceRoundView::layoutSubviews() {
  // Four gaps share the width left over by one large, two middle and two small pictures. On a
  // width of 375 with sides 64, 48 and 36, each gap is (375 - 232) / 4 = 35.75.
  const double gap = (bounds().width() - (largeSize + 2 * middleSize + 2 * smallSize)) / 4;
  const double height = bounds().height();
  plat::View::animate(std::chrono::milliseconds(250), [&] {
    double x = 0;
    for (int position = 0; position < kCount; ++position) {
      // Positions run left to right, starting two before the choice: with choice 0 they show
      // pictures 3, 4, 0, 1, 2.
      const int index = wrapped(selectedIndex_ - 2 + position);
      const auto i = static_cast<size_t>(index);
      const int distance = std::abs(position - 2);
      const auto picture = distance == 0   ? pictureNamed(largeImageNames[i], kLarge)
                           : distance == 1 ? pictureNamed(middleImageNames[i], kMiddle)
                                           : pictureNamed(smallImageNames[i], kSmall);
      const auto size = picture->size();
      pictures_[i]->setImage(picture);
      // Each picture is centred vertically by its own height.
      pictures_[i]->setFrame(Rect(x, (height - size.height) / 2, size.width, size.height));
      x += size.width + gap;
    }
  });
}
