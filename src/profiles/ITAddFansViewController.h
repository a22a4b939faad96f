#pragma once
// Finding people to follow ("邀粉"): a keyword field over the words people search most ("大家都在搜："), four to a
// row; a typed keyword or a tapped word lists the people found, twenty a page, and a person opens his profile.
// Emptying the field brings the words back. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITSearchBar.h"
#include "home/ITSeachHotWord.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "profiles/ITSeePeopleResp.h"

namespace plat {
class Button;
class Control;
class Label;
}  // namespace plat

class ITAddFansViewController : public ITBaseViewController,
                                public ITBaseTableViewDelegate,
                                public ITTableViewMJDelegate,
                                public ITSearchBarDeletage,
                                public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;
  static constexpr int kHotWordCount = 20;

  ITAddFansViewController();
  void viewDidLoad() override;

  void setSeachHotWordView();
  void getSearchHotWordsByService();
  void loadHotWordBtnData(const std::vector<ITSeachHotWord>& words);
  void hotwordSeachSender(plat::Control& sender);
  void searchLoadData(ITSearchBar& field);

  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void searchBarTextChangeAction(ITSearchBar& searchBar) override;
  void pullUp(int page) override;
  bool hasPullUp() const override { return true; }
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::shared_ptr<plat::View> headSearchView;
  std::shared_ptr<ITSearchBar> searchBars;
  // Shown while the words load.
  std::shared_ptr<plat::ActivityIndicatorView> hotWordActivity;
  std::shared_ptr<plat::View> hotWordPane;
  std::shared_ptr<plat::View> hotWordTagsPaneView;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::optional<std::string> keyWord;
};
