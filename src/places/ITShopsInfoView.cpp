/*
 * Builds the merchant row once, lays out its parts from the row's size, fills them from a merchant
 * and forwards the button and row taps to a weak delegate. initCustomView is the way in: it sizes
 * the row to the screen width and 80 points, then build creates the subviews that layoutSubviews
 * and setModel use.
 */
#include "places/ITShopsInfoView.h"

#include <cstdlib>

#include "core/ITStringUtil.h"
#include "net/ITHttpImage.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
using plat::Rect;
constexpr double kShopRowHeight = 80;
constexpr double kStarSize = 16;
}  // namespace

std::shared_ptr<ITShopsInfoView> ITShopsInfoView::initCustomView() {
  auto row = plat::makeView<ITShopsInfoView>("shopsInfoView");
  row->setFrame(Rect(0, 0, plat::Screen::current().bounds().width(), kShopRowHeight));
  row->build();
  return row;
}

void ITShopsInfoView::build() {
  auto me = self<ITShopsInfoView>();
  // The row tap closure captures only a weak reference, so the row's own recognizer does not keep
  // the row alive.
  std::weak_ptr<ITShopsInfoView> weak = me;
  shopIcon = plat::makeView<plat::ImageView>("shopIcon");
  shopName = plat::makeView<plat::Label>("shopName");
  shopSellerScore = plat::makeView<plat::View>("shopSellerScore");
  shopDistance = plat::makeView<plat::Label>("shopDistance");
  selectShopBtn = plat::makeView<plat::Button>("selectShopBtn");
  selectShopBtn->setTitle(std::string("选择"));
  selectShopBtn->setTitle(std::string("已选"), plat::kControlStateSelected);
  selectShopBtn->setTitleColor(plat::Color::black());
  selectShopBtn->addTarget(me, &ITShopsInfoView::selectShopTouchUpInside, plat::kControlEventTouchUpInside);
  for (const std::shared_ptr<plat::View>& v : std::initializer_list<std::shared_ptr<plat::View>>{
           shopIcon, shopName, shopSellerScore, shopDistance, selectShopBtn}) {
    addSubview(v);
  }
  addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto row = weak.lock()) row->shopsInfoViewRecognizer();
  }));
  layoutSubviews();
}

void ITShopsInfoView::layoutSubviews() {
  plat::View::layoutSubviews();
  // layoutSubviews may run before build has made the parts, and until then there is nothing to
  // place.
  if (!shopIcon) return;
  const double w = bounds().width(), h = bounds().height();
  // The icon is a square inset 10 points and the text starts at x = h; for a 375 by 80 row this
  // gives a 60 by 60 icon at (10, 10), name and distance 215 wide from x 80, stars 150 wide, and
  // the button 60 by 32 at (305, 24).
  shopIcon->setFrame(Rect(10, 10, h - 20, h - 20));
  shopName->setFrame(Rect(h, 8, w - h - 80, 22));
  shopSellerScore->setFrame(Rect(h, 30, 5 * kStarSize + 70, 24));
  shopDistance->setFrame(Rect(h, 54, w - h - 80, 20));
  selectShopBtn->setFrame(Rect(w - 70, (h - 32) / 2, 60, 32));
}

void ITShopsInfoView::setModel(const ITNearbyShops& merchant) {
  model = merchant;
  shopName->setText(merchant.sellerName);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(merchant.logoImages),
                                plat::Image::named("keepan_icon_shop"), shopIcon);
  // An empty rating still draws zero stars, left-aligned.
  ITScoreStarsView::fill(*shopSellerScore, merchant.sellerScore, true);
  shopDistance->setText("距离" + ITStringUtil::setBtndistance(merchant.distance));
}

void ITShopsInfoView::selectShopTouchUpInside() {
  // The delegate gets the button itself, not the merchant; without a delegate nothing happens.
  if (auto d = delegate.lock()) d->itshopsInfoViewDelegateSelectShop(*selectShopBtn);
}

void ITShopsInfoView::shopsInfoViewRecognizer() {
  if (auto d = delegate.lock()) d->itshopsInfoViewDelegateShopsInfoViewRecognizer(model);
}
