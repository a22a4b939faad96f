#pragma once
// One merchant of the meeting-place picker's list, 85 points high: logo, name, stars of the merchant's score, the
// distance, and the select button (tagged with the row, selected when the merchant is the chosen one), which it
// reports to its delegate. Main thread only.

#include <memory>

#include "places/ITNearbyShops.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

namespace plat {
class Button;
class Control;
class ImageView;
class Label;
}  // namespace plat

class ITNearByShopsCellDelegate {
 public:
  virtual ~ITNearByShopsCellDelegate() = default;
  // The select button's tag: the row's index plus 8000.
  virtual void itnearByShopsCellDelegateSelectIndex(int /*tag*/) {}
  virtual void itnearByShopsCellDelegateCheckShops(const ITNearbyShops& /*shop*/) {}
};

class ITNearByShopsCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITNearByShopsCell";
  static constexpr double kHeight = 85;

  ITNearByShopsCell();
  static std::shared_ptr<ITNearByShopsCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path,
                                                              const ITNearbyShops& shop, int selectTag);
  void setModel(const ITNearbyShops& shop);
  void selectShopTouchUpInside(plat::Control& sender);

  ITNearbyShops model;
  std::weak_ptr<ITNearByShopsCellDelegate> delegate;
  std::shared_ptr<plat::ImageView> shopIcon;
  std::shared_ptr<plat::Label> shopName;
  std::shared_ptr<plat::View> shopSellerScore;
  std::shared_ptr<plat::Label> shopDistance;
  std::shared_ptr<plat::Button> selectShopBtn;
};
