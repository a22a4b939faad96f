/*
 * Shows the fans list through FollowListController: loading starts with a header refresh, the head
 * holds a search bar, and matches decides which users the search text keeps.
 */
#include "profiles/ITFansViewController.h"

#include "profiles/FollowMatch.h"

using plat::Rect;

void ITFansViewController::viewDidLoad() {
  profiles::FollowListController::viewDidLoad();
  tableView->beginRefreshingHeader();
}

void ITFansViewController::buildHead(double width) {
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(10, 7, width - 20, 30));
  searchBar->setBackgroundColor(plat::Color::rgb(255, 255, 255));
  headView->addSubview(searchBar);
}

bool ITFansViewController::matches(const ITUser& user, const std::string& text) const {
  using profiles::containsIgnoringCase;
  // A user matches on a case-insensitive substring of cellphone or userName, or on an exact
  // userName or nickName.
  return containsIgnoringCase(user.cellphone, text) || containsIgnoringCase(user.userName, text) ||
         user.userName == text || user.nickName == text;
}
