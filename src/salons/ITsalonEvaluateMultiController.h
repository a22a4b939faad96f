#pragma once
// The speaker's evaluation of a salon's participants: the participants, searchable and paged, each with its own
// evaluate button, and a choosing mode in which several open ones are rated at once; one score from a five-star
// pop-up is saved as one user evaluation naming every rated participant. Rated rows come back closed on the next
// load. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITListPager.h"
#include "core/ITRateView.h"
#include "core/ITSearchBar.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class Control;
class Label;
}  // namespace plat

class ITsalonEvaluateMultiController : public ITBaseViewController,
                                       public ITBaseTableViewDelegate,
                                       public ITSearchBarDeletage,
                                       public ITRateViewDelegate,
                                       public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;
  static constexpr double kBarHeight = 49;

  void setInviteId(std::string id) { inviteId = std::move(id); }

  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void rateViewDidUpdateRating(ITRateView& rateView, float rating) override;

  void multiClick();
  void cancelClick();
  void affirmClick();
  void evaluateClick(plat::Control& sender);
  // Opens the score pop-up for one id or several joined by ";".
  void evaluateWithIds(const std::string& ids);
  void confirmTheRatingSender();
  void cancelTheScoreSender();

  bool choosing() const { return choosing_; }

  std::string inviteId;
  std::string searchBarStr;
  std::vector<std::string> chechedArray;
  std::string userId;
  std::shared_ptr<plat::Label> rateViewLabel;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<core::ListPager<ITinviteApplyforResponse>> pager;
  std::shared_ptr<plat::Button> multiBtn, cancelBtn, affirmBtn;
  std::shared_ptr<plat::View> buttonOperate;
  double buttonOperateViewLayoutConstraint = 0;
  std::shared_ptr<plat::View> commentTaView, commentVitasView;
  std::shared_ptr<plat::Label> commentScoresLabel;

 private:
  void setChoosing(bool choosing);
  void buildRatingPanel();

  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
  bool choosing_ = false;
  std::unique_ptr<plat::Timer> reloadTimer_;
};
