#pragma once
// The merchant row of the place page and the meeting-place picker: logo, name, stars of the merchant's rating,
// distance and a select button. The select button and a tap on the row go to the delegate. Main thread only.

#include <memory>

#include "places/ITNearbyShops.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

// Every operation optional.
class ITShopsInfoViewDelegate {
 public:
  virtual ~ITShopsInfoViewDelegate() = default;
  virtual void itshopsInfoViewDelegateSelectShop(plat::Button& /*button*/) {}
  virtual void itshopsInfoViewDelegateShopsInfoViewRecognizer(const ITNearbyShops& /*model*/) {}
};

class ITShopsInfoView : public plat::View {
 public:
  static std::shared_ptr<ITShopsInfoView> initCustomView();
  static std::shared_ptr<ITShopsInfoView> init() { return initCustomView(); }

  void setModel(const ITNearbyShops& merchant);
  void selectShopTouchUpInside();
  void shopsInfoViewRecognizer();
  void layoutSubviews() override;

  ITNearbyShops model;
  std::shared_ptr<plat::ImageView> shopIcon;
  std::shared_ptr<plat::Label> shopName, shopDistance;
  std::shared_ptr<plat::View> shopSellerScore;
  std::shared_ptr<plat::Button> selectShopBtn;
  std::weak_ptr<ITShopsInfoViewDelegate> delegate;

 private:
  void build();
};
