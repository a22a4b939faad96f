#pragma once
// What the two follow lists (the people the user follows, and his fans) share: the whole list fetched at once and
// kept in a per-user cache, grouped by the people's initials into sections in code-point order with "*" last,
// searched locally, and a follow button on every row. The two pages differ only in the list they ask for, where the
// cache lives, the empty look, who matches a search and what the button asks. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseMJTableView.h"
#include "core/ITBaseViewController.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITSearchBar.h"
#include "core/ITText.h"
#include "profiles/ITFocusTableViewCell.h"

namespace profiles {

// The section keys in code-point order, the group of people without an initial ("*") last.
struct SectionOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    if (a == "*" || b == "*") return a != "*" && b == "*";
    return a < b;
  }
};

class FollowListController : public ITBaseViewController,
                             public ITBaseTableViewDelegate,
                             public ITTableViewMJDelegate,
                             public ITEmptyAndErrorViewDelegate,
                             public ITSearchBarDeletage,
                             public ITFocusTableViewCellDelegate,
                             public plat::TextFieldDelegate {
 public:
  using Grouping = std::map<std::string, std::vector<ITUser>, SectionOrder>;
  static constexpr const char* kNoInitial = "*";

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void getData();
  void pullDown(int page) override;
  bool hasPullDown() const override { return true; }
  bool hasRetryWithTag() const override { return true; }
  void retryWithTag(int tag) override;
  // Fills the grouping table and the search source from the users, in their order.
  void dataProcessing(const std::vector<ITUser>& users);
  void searchLoadData(ITSearchBar& searchBar);
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void searchBarTextChangeAction(ITSearchBar& searchBar) override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  std::shared_ptr<plat::View> viewForHeaderInSection(ITBaseTableView& table, int section) override;
  bool hasViewForHeaderInSection() const override { return true; }
  double heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) override {
    return ITFocusTableViewCell::kRowHeight;
  }
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void itFocusTableViewCellDelegateBtnSender(ITFocusTableViewCell& cell) override;
  void focusByService(const ITUser& user, plat::IndexPath indexPath);

  // Whether a person of the list matches the search text.
  virtual bool matches(const ITUser& user, const std::string& text) const = 0;

  Grouping baseDicationary;
  std::vector<ITUser> seachArray;
  std::vector<std::vector<ITUser>> userArray;
  std::vector<std::string> sectonArray;
  std::shared_ptr<ITBaseMJTableView> tableView, seachTableView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView, searchEmptyAndErrorView;
  std::shared_ptr<plat::View> headView;
  std::shared_ptr<ITSearchBar> searchBar;
  // The text of the search shown, sent with the reloads while it is shown; nothing without a search.
  Text searchedText;

 protected:
  // "focus" or "fans": the list asked for and the row's kind.
  virtual std::string listType() const = 0;
  virtual std::string cacheCode() const = 0;
  virtual std::string emptyImage() const = 0;
  virtual std::string emptyKey() const = 0;
  // Builds the search bar (and whatever else) in the head strip.
  virtual void buildHead(double width) = 0;
  // The follow request for the person: true to follow.
  virtual bool followRequest(const ITUser& user) const = 0;
  // The person's record after the request succeeded.
  virtual void followDone(ITUser& user, bool follow) const = 0;

 private:
  void showSections();
  // Shows the people of the search source who match the text in the search list.
  void showMatches(const std::string& text);
  void takeReply(bool ok, const std::vector<ITUser>& users);
  // Writes the person's new follow state into every copy the page holds and redraws the visible list.
  void storeFollowState(const ITUser& user);
  // Writes it into the list's cache, when the cache holds him.
  static void storeInCache(const std::string& code, const ITUser& changed);
  // The two follow flags, the whole of a follow change.
  static void copyFollowState(ITUser& to, const ITUser& from);
};

}  // namespace profiles
