#pragma once
// The carousel of bid increments, 10, 20, 50, 100 or 500 yuan: the chosen one large in the middle, its neighbours
// smaller on both sides, round and round. A tap on a picture chooses it; a swipe turns the carousel by one. Main
// thread only.

#include <array>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace plat {
class SwipeGestureRecognizer;
}

class ITPriceRoundView : public plat::View {
 public:
  static constexpr int kCount = 5;
  static constexpr int kFirstTag = 999;
  static constexpr std::array<int, kCount> kPrices = {10, 20, 50, 100, 500};
  static constexpr double kHeight = 95;

  explicit ITPriceRoundView(const plat::Rect& frame);
  // As wide as the screen, at 50 yuan, its pictures touchable and its swipes on.
  static std::shared_ptr<ITPriceRoundView> priceRoundView();

  int selectedIndex() const { return selectedIndex_; }
  int selectedPrice() const { return kPrices[static_cast<size_t>(selectedIndex_)]; }
  bool enable() const { return enable_; }
  // An index from 0 to 4, or one of the five prices; anything else, or the current choice, changes nothing.
  void setSelectedIndex(int index);
  void setSelectedPrice(int price);
  // Whether the increment can be changed: the pictures take touches and the swipes are on.
  void setEnable(bool enable);
  void layoutSubviews() override;

  // The picture of an increment, for the layout and the page's tests.
  plat::ImageView* picture(int index) const;

  std::array<std::string, kCount> smallImageNames, middleImageNames, largeImageNames;
  double smallSize = 0, middleSize = 0, largeSize = 0;
  std::shared_ptr<plat::SwipeGestureRecognizer> leftSwipe, rightSwipe;

 private:
  void addSwipes();
  std::array<std::shared_ptr<plat::ImageView>, kCount> pictures_;
  int selectedIndex_ = 2;
  bool enable_ = false;
};
