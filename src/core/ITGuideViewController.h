#pragma once
// The salon guide: three full-screen pictures for the device's screen class on a paging scroll view with a page
// control; a tap on the last picture dismisses it once and tells the delegate. Presented modally; main thread only.

#include <memory>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITGuideDelegate.h"
#include "platform/ui/Object.h"
#include "platform/ui/ScrollView.h"

namespace plat {
class Image;
class PageControl;
}  // namespace plat

class ITGuideViewController : public ITBaseViewController, public plat::ScrollViewDelegate {
 public:
  ITGuideViewController();

  // The picture names of the device's screen class, n = 1 to 3.
  static std::vector<std::string> guideImageNames();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void getInto();
  void logion();

  plat::WeakRef<ITGuideDelegate> delegate;
  std::vector<std::shared_ptr<const plat::Image>> imgArray;
  std::shared_ptr<plat::ScrollView> scrollView;

 private:
  std::shared_ptr<plat::PageControl> pageControl_;
  bool canTap_ = false;
  bool picturesPlaced_ = false;
};
