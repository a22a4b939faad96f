#pragma once
// The meeting-place picker as far as its openers need it. The wizard hands in its own selection list and its loaded
// merchants (the same list objects, so a choice made here is seen there); the apply flow sets the proposal it
// completes. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"
#include "places/ITNearbyShops.h"

namespace plat {
class Button;
}

using ITNearbyShopsList = std::shared_ptr<std::vector<ITNearbyShops>>;

class ITNearByShopsViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITNearByShopsViewController> initWithCurrentSelectShopsArray(ITNearbyShopsList selection,
                                                                                      ITNearbyShopsList merchants) {
    auto page = std::make_shared<ITNearByShopsViewController>();
    page->selectShopsArray = std::move(selection);
    page->dataSource = std::move(merchants);
    page->isGoBack = true;
    return page;
  }
  void setCellOldSelectBtn(std::shared_ptr<plat::Button> button) { cellOldSelectBtn = std::move(button); }

  ITNearbyShopsList selectShopsArray, dataSource;
  std::shared_ptr<plat::Button> cellOldSelectBtn;
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  std::string inviteId, startTime, stopTime;
  bool isMessageType = false;
  bool clearShop = false;
  bool isGoBack = false;
};
