#pragma once
// Whom a publisher of an invitation for several people evaluates: the applicants, searchable and paged, each with
// its own evaluate button, and a choosing mode in which several open ones are chosen and evaluated with one form
// (their ids joined by ";"). After a successful save the list reloads and the choice is emptied, so nobody is
// evaluated twice. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "appointments/ITevaluateUserControllerViewController.h"
#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class Control;
}  // namespace plat

class ITevaluateMultiController : public ITBaseViewController,
                                  public ITBaseTableViewDelegate,
                                  public ITSearchBarDeletage,
                                  public ITevaluateUserDelegate,
                                  public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;

  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void userEvaluateOperate() override;

  void multiClick();
  void cancelClick();
  void affirmClick();
  void evaluateClick(plat::Control& sender);

  bool choosing() const { return choosing_; }
  const std::vector<std::string>& chosenIds() const { return chosenIds_; }

  std::string inviteId;
  std::string evaluatetype;
  int evaluateType = 0;

  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<core::ListPager<ITinviteApplyforResponse>> pager;
  std::shared_ptr<plat::Button> multiBtn, cancelBtn, affirmBtn;
  std::shared_ptr<plat::View> buttonOperate;
  double buttonOperateViewLayoutConstraint = 0;

 private:
  void setChoosing(bool choosing);
  void openForm(const std::string& ids);

  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
  std::vector<std::string> chosenIds_;
  std::string searchText_;
  bool choosing_ = false;
  std::unique_ptr<plat::Timer> reloadTimer_;
};
