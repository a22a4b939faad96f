/*
 * Wraps a shop-info view as a 85-point list row and passes its two events on to the cell's own
 * delegate. cellWithTableView reuses or creates a row, makes the cell the info view's delegate,
 * tags the select button and fills the model. A select sends the button's tag up, while a tap on
 * the row sends the shop itself.
 */
#include "places/ITNearByShopsCell.h"

#include "core/ITBaseTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

ITNearByShopsCell::ITNearByShopsCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  shopsInfoView = ITShopsInfoView::initCustomView();
  // The info view spans the full screen width at the row's fixed height.
  shopsInfoView->setFrame(plat::Rect(0, 0, plat::Screen::current().size().width, kHeight));
  contentView().addSubview(shopsInfoView);
}

std::shared_ptr<ITNearByShopsCell> ITNearByShopsCell::cellWithTableView(ITBaseTableView& tableView, plat::IndexPath,
                                                                        const ITNearbyShops& shop, int selectTag) {
  auto cell = std::dynamic_pointer_cast<ITNearByShopsCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITNearByShopsCell>();
  // Set on every dequeue, so a newly made row is wired the same way as a reused one.
  cell->shopsInfoView->delegate = std::static_pointer_cast<ITShopsInfoViewDelegate>(cell);
  cell->shopsInfoView->selectShopBtn->setTag(selectTag);
  cell->setModel(shop);
  return cell;
}

void ITNearByShopsCell::setModel(const ITNearbyShops& shop) {
  model = shop;
  shopsInfoView->setModel(shop);
  // Selection comes from the model on every fill, so a reused row does not keep the selection of
  // the shop it showed before.
  shopsInfoView->selectShopBtn->setSelected(shop.isSelected());
}

void ITNearByShopsCell::itshopsInfoViewDelegateSelectShop(plat::Button& button) {
  // If the delegate is already gone, the event is dropped.
  if (auto d = delegate.lock()) d->itnearByShopsCellDelegateSelectIndex(button.tag());
}

void ITNearByShopsCell::itshopsInfoViewDelegateShopsInfoViewRecognizer(const ITNearbyShops& shop) {
  if (auto d = delegate.lock()) d->itnearByShopsCellDelegateCheckShops(shop);
}
