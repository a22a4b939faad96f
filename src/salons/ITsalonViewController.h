#pragma once
// The speaker salons of one city ("主讲人"), newest first as the server sends them, twenty salons a page: a keyword
// field, a city button, a picture row at the second place that leads to the bid ranking, a "发布活动" button for a
// user whom the server allows to publish, and the password unlock of covered rows. The picture row is the page's
// own and never counts among the server's salons, so paging neither repeats a salon nor loses the tail. Main
// thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/ITSelectCityTapDelegate.h"
#include "salons/ITsalonTableViewCell.h"
#include "salons/SalonListController.h"
#include "store/ITCity.h"
#include "store/ITLocation.h"

class ITPasswordPopupView;

namespace plat {
class AlertView;
class Button;
}  // namespace plat

class ITsalonViewController : public salons::SalonListController,
                              public ITSelectCityTapDelegate,
                              public ITsalonTableViewCellDelegate {
 public:
  // The `type` of the page's own picture row.
  static constexpr const char* kRankingType = "ranking";

  ITsalonViewController();

  // --- list
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;

  // --- city
  void selectCityTouchUpInside();
  void selectCityTapClick(const ITCity& city) override;

  // --- publishing and unlocking
  void releaseSalon();
  void enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path) override;

  std::string latitude, longitude, code;
  ITLocation selectLocation;
  std::shared_ptr<plat::Button> selectCity;
  std::shared_ptr<ITPasswordPopupView> passWordView;
  std::shared_ptr<plat::AlertView> alert;

 private:
  core::ListPager<ITSalonResponse>::Task pageRequest(const std::string& keyword, int page) override;
  void setupPage() override;
  void followReply(const ITSalonResponse& reply, core::PageLoad load) override;
  // Asks whether the user may publish; `then` runs with the answer of a successful reply only, and only while the
  // page still belongs to a window.
  void getvalidatePublishSalonInviteWithcellphoneBlock(
      std::function<void(const std::shared_ptr<ITsalonViewController>& page, bool allowed)> then);
  // The picture row at the second place, once the list holds a salon.
  void addPictureRow();
  // The salon of that id is unlocked: its row loses the cover and the salon opens.
  void unlocked(const std::string& inviteId);
};
