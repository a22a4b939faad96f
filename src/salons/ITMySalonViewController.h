#pragma once
// The salons the server lists for the logged-in user ("我的沙龙"), twenty a page, with a keyword search; a row opens
// the salon's details page. A covered row stays covered here: this list unlocks nothing. Main thread only.

#include <memory>
#include <string>

#include "salons/SalonListController.h"

class ITMySalonViewController : public salons::SalonListController {
 public:
  ITMySalonViewController();

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;

 private:
  core::ListPager<ITSalonResponse>::Task pageRequest(const std::string& keyword, int page) override;
};
