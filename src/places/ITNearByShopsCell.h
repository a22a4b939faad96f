#pragma once
// One merchant of the meeting-place picker's list, 85 points high: the same shop-info row the place page shows
// (its select button tagged with the row, selected when the merchant is the chosen one). The row's select button
// and a tap on the row go on to the cell's delegate. Main thread only.

#include <memory>

#include "places/ITNearbyShops.h"
#include "places/ITShopsInfoView.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

class ITNearByShopsCellDelegate {
 public:
  virtual ~ITNearByShopsCellDelegate() = default;
  // The select button's tag: the row's index plus 8000.
  virtual void itnearByShopsCellDelegateSelectIndex(int /*tag*/) {}
  virtual void itnearByShopsCellDelegateCheckShops(const ITNearbyShops& /*shop*/) {}
};

class ITNearByShopsCell : public plat::TableViewCell, public ITShopsInfoViewDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "ITNearByShopsCell";
  static constexpr double kHeight = 85;

  ITNearByShopsCell();
  static std::shared_ptr<ITNearByShopsCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path,
                                                              const ITNearbyShops& shop, int selectTag);
  void setModel(const ITNearbyShops& shop);

  void itshopsInfoViewDelegateSelectShop(plat::Button& button) override;
  void itshopsInfoViewDelegateShopsInfoViewRecognizer(const ITNearbyShops& shop) override;

  ITNearbyShops model;
  std::weak_ptr<ITNearByShopsCellDelegate> delegate;
  std::shared_ptr<ITShopsInfoView> shopsInfoView;
};
