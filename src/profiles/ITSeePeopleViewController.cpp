/*
 * Builds a search bar above a table and hands loading to a ListPager. The pager calls request for
 * a fetch for each page number, fills the table, and when a load is empty shows the picture and
 * text that emptyLook gives. A search, from the button or the return key, needs a non-blank
 * keyword and starts again at page 1. Emptying the field goes back to the suggestions. Rows are
 * ITSeePeopleTableViewCell, and a tap on a row opens that user's profile.
 */
#include "profiles/ITSeePeopleViewController.h"

#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITSeePeopleTableViewCell.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

constexpr double kSearchHeight = 44;

}  // namespace

ITSeePeopleViewController::ITSeePeopleViewController() { setTitle("可能想见的人"); }

void ITSeePeopleViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITSeePeopleViewController>();
  auto& root = *view();
  const double W = root.bounds().width(), H = root.bounds().height();
  searchView = plat::makeView<plat::View>("searchView", Rect(0, 0, W, kSearchHeight));
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 7, W - 16, 30));
  // Both delegates are weak references, so the bar does not keep the page alive.
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITSeePeopleViewController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITSeePeopleViewController>(me)));
  searchView->addSubview(searchBar);
  root.addSubview(searchView);
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kSearchHeight, W, H - kSearchHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  root.addSubview(tableView);
  emptyAndErrorView = std::make_shared<ITEmptyAndErrorView>();
  emptyAndErrorView->setIdentifier("emptyAndErrorView");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);

  pager = core::ListPager<ITSeePeopleResp>::make(me, tableView, emptyAndErrorView);
  // The returned task captures the keyword and the page number by value, so it reads neither the
  // field nor the page when it runs.
  pager->request = [this](int page) {
    // A first page takes the field's keyword; later pages keep it, so they continue the list that is shown.
    if (page <= 1) refreshKeyword_ = searchBar->text();
    return [keyword = refreshKeyword_, page] {
      return ITUserService::getMightWantToSeeWithPageSize(kPageSize, page, keyword);
    };
  };
  pager->emptyLook = [](core::PageLoad load) -> std::optional<core::EmptyLook> {
    // A search that finds nobody and an empty list of suggestions show the same picture with
    // different texts.
    if (load == core::PageLoad::Search) return core::EmptyLook{"pro_icon_fans", "tips_see_people_search_emtpy", 0};
    return core::EmptyLook{"pro_icon_fans", "tips_see_people_emtpy", 0};
  };
  // After a failed search, the retry runs the search again with the retry flag instead of doing a
  // plain reload.
  pager->onSearchRetry = [this] { searchLoadData(*searchBar, true); };
  pager->reload();
}

void ITSeePeopleViewController::searchLoadData(ITSearchBar& field, bool retry) {
  // A blank keyword only shows a reminder: the field keeps focus and nothing loads.
  if (ITStringUtil::stringIsEmpty(field.text())) {
    return ITUIToastUtil::showRemindToastRes("tips_please_input_keywords", view().get());
  }
  field.resignFirstResponder();
  pager->search(1, retry);
}

void ITSeePeopleViewController::searchButtonClicked(ITSearchBar& bar) { searchLoadData(bar); }

bool ITSeePeopleViewController::shouldReturn(plat::TextField&) {
  searchLoadData(*searchBar);
  return true;
}

void ITSeePeopleViewController::searchBarTextChangeAction(ITSearchBar& bar) {
  // Only a field emptied to nothing brings back the suggestions; any other edit waits for an
  // explicit search.
  if (!bar.text().empty()) return;
  bar.resignFirstResponder();
  // For a first page, request reads the field, which is now empty, so the suggestions load without
  // a keyword.
  pager->reload();
  emptyAndErrorView->hiddenAllView();
}

std::shared_ptr<plat::TableViewCell> ITSeePeopleViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                      plat::IndexPath path) {
  return ITSeePeopleTableViewCell::cellWithTableView(table, path, self<ITSeePeopleViewController>());
}

double ITSeePeopleViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITSeePeopleTableViewCell::kRowHeight;
}

void ITSeePeopleViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // A row with no model at that index is ignored.
  const ITUser* user = table.index<ITUser>(path);
  if (!user) return;
  plat::log("ITSeePeopleViewController::didSelectRowAtIndexPath", "userName- " + user->userName);
  if (auto* nav = navigationController()) {
    nav->pushViewController(ITUserInfoViewController::initWithUserId(user->userId), true);
  }
}
