#pragma once
// What the two pages that evaluate several people at once share: the people of one invitation or salon,
// searchable and paged, each with its own evaluate button, and a choosing mode in which several open ones are
// chosen and evaluated together, their ids joined by ";". The pages differ in whom they list and in how an
// evaluation is given. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class Control;
}  // namespace plat

namespace appointments {

class MultiEvaluateController : public ITBaseViewController,
                                public ITBaseTableViewDelegate,
                                public ITSearchBarDeletage,
                                public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;
  static constexpr double kBarHeight = 49;

  void viewDidLoad() override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;

  void multiClick();
  void cancelClick();
  void affirmClick();
  void evaluateClick(plat::Control& sender);
  // Evaluates one id or several joined by ";" (none: the page says nothing was chosen).
  virtual void evaluateWithIds(const std::string& ids) = 0;

  bool choosing() const { return choosing_; }
  const std::vector<std::string>& chosenIds() const { return chechedArray; }

  std::string inviteId;
  // The keyword of the search, kept for the later pages.
  std::string searchBarStr;
  // The ids chosen, in the order they were chosen.
  std::vector<std::string> chechedArray;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableview;
  std::shared_ptr<core::ListPager<ITinviteApplyforResponse>> pager;
  std::shared_ptr<plat::Button> multiBtn, cancelBtn, affirmBtn;
  std::shared_ptr<plat::View> buttonOperate;
  double buttonOperateViewLayoutConstraint = 0;

 protected:
  // The blocking request of one page of the people with the keyword, holding copies of what it needs.
  virtual core::ListPager<ITinviteApplyforResponse>::Task peopleRequest(const std::string& keyword, int page) const = 0;
  // After a successful save: those just evaluated come back closed, and emptying the choice keeps them from being
  // sent again.
  void evaluated();

 private:
  void setChoosing(bool choosing);

  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView_;
  bool choosing_ = false;
  std::unique_ptr<plat::Timer> reloadTimer_;
};

}  // namespace appointments
