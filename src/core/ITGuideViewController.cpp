/*
 * Presents the first-start guide. The constructor loads three pictures named for the device's
 * screen class. viewWillAppear configures the paging scroll view and, once, lays the pictures side
 * by side under a page control. Scrolling moves the page dot, and a tap on the last picture
 * dismisses the page and then calls the delegate. canTap_ stays false until viewDidLoad, so
 * earlier taps do nothing.
 */
#include "core/ITGuideViewController.h"

#include <cmath>
#include <cstdio>

#include "core/UIDevice+Resolutions.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"

namespace {

// Gives the name of guide picture n for a screen class. For example, n = 2 with class 3 gives
// "guide2_640X1136"; any class without its own size gives plain "guide2".
std::string guideName(int n, unsigned resolution) {
  char base[32];
  std::snprintf(base, sizeof base, "%s%d", "guide", n);
  int width = 0, height = 0;
  switch (resolution) {
    case 2:
      width = 640, height = 960;
      break;
    case 3:
      width = 640, height = 1136;
      break;
    case 4:
      width = 1024, height = 768;
      break;
    case 5:
      width = 2048, height = 1536;
      break;
    default:
      return base;
  }
  char sized[64];
  std::snprintf(sized, sizeof sized, "%s_%dX%d", base, width, height);
  return sized;
}

}  // namespace

ITGuideViewController::ITGuideViewController() {
  for (const auto& name : guideImageNames()) imgArray.push_back(plat::Image::named(name));
}

std::vector<std::string> ITGuideViewController::guideImageNames() {
  unsigned resolution = UIDeviceResolutions::currentResolution();
  return {guideName(1, resolution), guideName(2, resolution), guideName(3, resolution)};
}

void ITGuideViewController::loadView() {
  auto root = std::make_shared<plat::View>(plat::Screen::current().bounds());
  scrollView = plat::makeView<plat::ScrollView>("scrollView", root->bounds());
  root->addSubview(scrollView);
  setView(root);
}

void ITGuideViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  canTap_ = true;
}

void ITGuideViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  plat::Size screen = plat::Screen::current().size();
  scrollView->setPagingEnabled(true);
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setShowsVerticalScrollIndicator(false);
  scrollView->setBounces(false);
  scrollView->setUserInteractionEnabled(true);
  scrollView->setDelegate(plat::WeakRef<plat::ScrollViewDelegate>(self<ITGuideViewController>()));
  // One screen width per picture, so three pictures make content three screens wide.
  scrollView->setContentSize({imgArray.size() * screen.width, screen.height});

  // viewWillAppear runs on every appearance; this flag keeps the pictures and page control from
  // being added twice.
  if (!picturesPlaced_) {
    picturesPlaced_ = true;
    for (size_t i = 0; i < imgArray.size(); ++i) {
      auto picture = plat::makeView<plat::ImageView>("guideImage" + std::to_string(i + 1),
                                                     plat::Rect(i * screen.width, 0, screen.width, screen.height));
      picture->setImage(imgArray[i]);
      bool last = i + 1 == imgArray.size();
      // Only the last picture takes touches, so the leaving tap works on it alone.
      picture->setUserInteractionEnabled(last);
      if (last) {
        auto tap = std::make_shared<plat::TapGestureRecognizer>();
        tap->addTarget(self<ITGuideViewController>(), &ITGuideViewController::getInto);
        picture->addGestureRecognizer(tap);
      }
      scrollView->addSubview(picture);
    }
    pageControl_ = plat::makeView<plat::PageControl>("pageControl",
                                                     plat::Rect(0, screen.height - 40, view()->bounds().width(), 20));
    pageControl_->setNumberOfPages(static_cast<int>(imgArray.size()));
    pageControl_->setCurrentPage(0);
    pageControl_->setPageIndicatorTintColor(plat::Color::patternImage(plat::Image::named("dot_image_n")));
    pageControl_->setCurrentPageIndicatorTintColor(plat::Color::patternImage(plat::Image::named("dot_image_h")));
    view()->addSubview(pageControl_);
  }
}

void ITGuideViewController::scrollViewDidScroll(plat::ScrollView& sv) {
  double width = sv.bounds().width();
  if (width <= 0 || !pageControl_) return;
  // The page is the offset over the page width, floored. At width 320, an offset of 500 gives page
  // 1, and fabs keeps the page from going negative.
  pageControl_->setCurrentPage(static_cast<int>(std::floor(std::fabs(sv.contentOffset().x / width))));
}

void ITGuideViewController::getInto() {
  if (!canTap_) return;
  canTap_ = false;
  logion();
}

void ITGuideViewController::logion() {
  canTap_ = true;
  auto page = self<ITGuideViewController>();
  // The closure holds the page, so the delegate is still reached once dismissal ends.
  dismissViewController(true, [page] {
    if (auto d = page->delegate.lock()) d->ITGuidedidDismiss();
  });
}
