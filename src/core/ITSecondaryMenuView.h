#pragma once
// The segment menu: a row of item buttons with a sliding indicator line under the selected one, scrolling by pages
// of three with a next-page button when there are more than three items. Exactly one button is selected from the
// moment it is built. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITMenuItem.h"
#include "platform/ui/ScrollView.h"

namespace plat {
class Button;
class Control;
class ImageView;
}  // namespace plat

class ITSecondaryMenuView;

class ITSecondaryMenuViewDelegate {
 public:
  virtual ~ITSecondaryMenuViewDelegate() = default;
  // The chosen item's identifier as a decimal text.
  virtual void tabTabBarView(ITSecondaryMenuView& menu, const std::string& itemId) = 0;
};

class ITSecondaryMenuView : public plat::View, public plat::ScrollViewDelegate {
 public:
  explicit ITSecondaryMenuView(const plat::Rect& frame);
  // Builds the buttons when items are given.
  ITSecondaryMenuView(const plat::Rect& frame, std::vector<ITMenuItem> items);

  void initTabBar();
  // Selects the button unless it is already selected, slides the indicator under it and tells the delegate.
  void tabBarBtnClick(plat::Control& button);
  // Selects the item button tagged with the identifier; an identifier that no item button has changes nothing.
  void selectBtn(long identifier);
  // Scrolls one step of 288 points, or back to the start from the end.
  void toNext();

  std::vector<ITMenuItem> tabBarItems;
  std::weak_ptr<ITSecondaryMenuViewDelegate> delegate;
  plat::Button* selectedBtn() const { return selectedBtn_.lock().get(); }
  plat::ScrollView& btnScrollView() { return *btnScrollView_; }
  plat::ImageView* navTitleTopView() const { return navTitleTopView_.get(); }
  plat::ImageView& backgroundView() { return *backgroundView_; }
  double scrollWidth = 0;
  const std::vector<std::shared_ptr<plat::Button>>& itemButtons() const { return itemButtons_; }

  static constexpr int kNextButtonTag = 1001;

 private:
  std::shared_ptr<plat::ImageView> backgroundView_;
  std::shared_ptr<plat::ScrollView> btnScrollView_;
  std::shared_ptr<plat::ImageView> navTitleTopView_;
  std::vector<std::shared_ptr<plat::Button>> itemButtons_;
  std::weak_ptr<plat::Button> selectedBtn_;
};
