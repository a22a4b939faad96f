/*
 * Lays out a search field above a pulling table and hands the paging to a ListPager, whose request
 * reads the current keyword each time a page is asked for. A search from the field stores the text
 * and lets refresher_ restart the table. Each page reply reports back to refresher_, so a search
 * that is waiting can go on. Rows and taps read the user records the table holds.
 */
#include "home/ITSearchUserController.h"

#include "core/ITStringUtil.h"
#include "home/ITHomeUserCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

constexpr double kUserSearchHeight = 44;

}  // namespace

ITSearchUserController::ITSearchUserController() { setTitle("联系人"); }

void ITSearchUserController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITSearchUserController>();
  // The search bar and the table reach the controller through weak references, so these views do
  // not keep it alive.
  std::weak_ptr<ITSearchUserController> weak = me;
  auto& root = *view();
  const double W = root.bounds().width();
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 16, kUserSearchHeight - 8));
  searchBar->setReturnKeyType(plat::ReturnKeyType::Search);
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(weak);
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(weak));
  // The table fills the rest of the view under the 44-point search strip.
  tableview = plat::makeView<ITBaseMJTableView>(
      "tableview", Rect(0, kUserSearchHeight, W, root.bounds().height() - kUserSearchHeight));
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(weak);
  tableview->setTableFooterView(std::make_shared<plat::View>());
  root.addSubview(searchBar);
  root.addSubview(tableview);
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_home_emtpy");
  // The placeholder covers the table's bounds and sits inside the table.
  emptyAndErrorView->setFrame(tableview->bounds());
  tableview->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITHomeSerachResponse>::make(me, tableview, emptyAndErrorView);
  // The keyword is copied into the task when a page is asked for, so a later change to searchstr
  // does not alter a request already made. A keyword that ITStringUtil::stringIsEmpty rejects goes
  // as an empty string.
  pager->request = [this](int page) {
    return [keyword = ITStringUtil::stringIsEmpty(searchstr) ? std::string() : searchstr, page] {
      return ITHomeSearchService::userListWithkeyword(keyword, kPageSize, page);
    };
  };
  // Every reply, whether a first page or a later one, tells refresher_ that the table has
  // answered.
  pager->onPage = [this](const ITHomeSerachResponse&, core::PageLoad) { refresher_.replied(*tableview); };
  // The first page loads at once, with the keyword set before the push.
  pager->reload();
}

void ITSearchUserController::searchButtonClicked(ITSearchBar& bar) {
  // The text is taken raw; the request decides whether it counts as empty.
  searchstr = bar.text();
  refresher_.refresh(*tableview);
}

bool ITSearchUserController::shouldReturn(plat::TextField&) {
  // The return key runs the same search, and the field is allowed to return.
  searchButtonClicked(*searchBar);
  return true;
}

std::shared_ptr<plat::TableViewCell> ITSearchUserController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                   plat::IndexPath path) {
  auto cell = ITHomeUserCell::cellWithTableView(table, path);
  // The row is filled only when the table holds a user at that path.
  if (const auto* user = table.index<ITUser>(path)) cell->setUser(*user);
  return cell;
}

void ITSearchUserController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  if (const auto* user = table.index<ITUser>(path)) userinfoDetailView(user->userId);
}

void ITSearchUserController::userinfoDetailView(const std::string& userId) {
  // Without a navigation controller the tap does nothing.
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}
