#include "places/ITNearByShopsCell.h"

#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "net/ITHttpImage.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

ITNearByShopsCell::ITNearByShopsCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = plat::Screen::current().size().width;
  shopIcon = plat::makeView<plat::ImageView>("shopIcon", Rect(10, 10, 65, 65));
  shopName = plat::makeView<plat::Label>("shopName", Rect(85, 10, W - 170, 22));
  shopSellerScore = plat::makeView<plat::View>("shopSellerScore", Rect(85, 38, 100, 14));
  shopDistance = plat::makeView<plat::Label>("shopDistance", Rect(85, 58, W - 170, 18));
  shopDistance->setFont(plat::Font::system(12));
  selectShopBtn = plat::makeView<plat::Button>("selectShopBtn", Rect(W - 75, 27, 60, 30));
  selectShopBtn->setTitle(std::string("选择"));
  selectShopBtn->setTitle(std::string("已选"), plat::kControlStateSelected);
  selectShopBtn->setTitleColor(plat::Color::black());
  selectShopBtn->addTarget([this](plat::Control& sender) { selectShopTouchUpInside(sender); },
                           plat::kControlEventTouchUpInside, this);
  contentView().addSubview(shopIcon);
  contentView().addSubview(shopName);
  contentView().addSubview(shopSellerScore);
  contentView().addSubview(shopDistance);
  contentView().addSubview(selectShopBtn);
}

std::shared_ptr<ITNearByShopsCell> ITNearByShopsCell::cellWithTableView(ITBaseTableView& tableView, plat::IndexPath,
                                                                        const ITNearbyShops& shop, int selectTag) {
  auto cell = std::dynamic_pointer_cast<ITNearByShopsCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITNearByShopsCell>();
  cell->selectShopBtn->setTag(selectTag);
  cell->setModel(shop);
  return cell;
}

void ITNearByShopsCell::setModel(const ITNearbyShops& shop) {
  model = shop;
  shopName->setText(shop.sellerName);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(shop.logoImages),
                                plat::Image::named("keepan_icon_shop"), shopIcon);
  ITScoreStarsView::fill(*shopSellerScore, shop.sellerScore.empty() ? std::string("0") : shop.sellerScore, true);
  shopDistance->setText("距离" + ITStringUtil::setBtndistance(shop.distance));
  selectShopBtn->setSelected(shop.isSelected());
}

void ITNearByShopsCell::selectShopTouchUpInside(plat::Control& sender) {
  if (auto d = delegate.lock()) d->itnearByShopsCellDelegateSelectIndex(sender.tag());
}
