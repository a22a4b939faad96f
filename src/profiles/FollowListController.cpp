/*
 * Shows a person's follow or fan list grouped by initial, with a search over the loaded people.
 * viewDidAppear runs getData, which opens on the cached list or else starts a header refresh.
 * pullDown fetches the list off the main thread, updates the cache and passes the reply on to
 * takeReply. dataProcessing builds baseDicationary, sectonArray, userArray and seachArray, which
 * showSections and showMatches hand to the two tables. A follow change goes to the server, then to
 * the cache and to every copy of that person held by the page.
 */
#include "profiles/FollowListController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITBaseModel.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITMeService.h"
#include "profiles/ITUserInfoViewController.h"
#include "store/ITCacheDataManager.h"

using plat::Rect;

namespace profiles {

namespace {

// Height of the search head; both tables start below it and fill the rest of the view.
constexpr double kHeadHeight = 44;
constexpr double kSectionHeaderHeight = 22;

plat::Color listBackground() { return plat::Color::rgb(244, 244, 244); }

std::shared_ptr<ITBaseMJTableView> makeList(const std::string& identifier, const Rect& frame,
                                            plat::TableViewStyle style) {
  auto list = plat::makeView<ITBaseMJTableView>(identifier, frame, style);
  list->setBackgroundColor(listBackground());
  return list;
}

}  // namespace

void FollowListController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<FollowListController>();
  auto& root = *view();
  root.setBackgroundColor(listBackground());
  const double W = root.bounds().width(), H = root.bounds().height();
  headView = plat::makeView<plat::View>("headView", Rect(0, 0, W, kHeadHeight));
  root.addSubview(headView);
  // searchBar is used only after buildHead has run.
  buildHead(W);
  searchBar->setPlaceholder("名字/手机号");
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<FollowListController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<FollowListController>(me)));

  const Rect listFrame(0, kHeadHeight, W, H - kHeadHeight);
  tableView = makeList("tableView", listFrame, plat::TableViewStyle::Grouped);
  seachTableView = makeList("seachTableView", listFrame, plat::TableViewStyle::Plain);
  seachTableView->setHidden(true);
  for (const auto& list : {tableView, seachTableView}) {
    // The container gives the page a frame below its tab strip after the page is built.
    list->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
    // The same page serves both tables as delegate, so the callbacks below check which table is
    // asking where it matters.
    list->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
    list->baseTableViewMJDelegate = plat::WeakRef<ITTableViewMJDelegate>(std::weak_ptr<FollowListController>(me));
    root.addSubview(list);
  }
  // The whole list comes at once: nothing to load more.
  tableView->setRefreshFooter(nullptr);
  seachTableView->setRefreshFooter(nullptr);
  // Each empty-or-error view is a subview of its table, sized to that table's bounds at build
  // time.
  emptyAndErrorView = std::make_shared<ITEmptyAndErrorView>();
  emptyAndErrorView->setIdentifier("emptyAndErrorView");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
  searchEmptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_search"), "tips_search_contacts_emtpy");
  searchEmptyAndErrorView->setIdentifier("searchEmptyAndErrorView");
  searchEmptyAndErrorView->setFrame(seachTableView->bounds());
  seachTableView->addSubview(searchEmptyAndErrorView);
}

void FollowListController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  getData();
}

void FollowListController::getData() {
  // Once the page holds grouped data, a return to it only reloads the table; there is no cache
  // read and no refresh.
  if (!baseDicationary.empty()) return tableView->reloadData();
  tableView->setHidden(false);
  seachTableView->setHidden(true);
  auto cached = ITCacheDataManager::getCacheDataByDataCode(cacheCode());
  // A missing, non-array or empty cache starts a header refresh instead.
  if (!cached || !cached->is_array() || cached->empty()) return tableView->beginRefreshingHeader();
  std::vector<ITUser> users;
  // Cached entries go through dataProcessing just like a server reply.
  for (const auto& entry : *cached) users.push_back(ITModelMapper::map<ITUser>(entry));
  dataProcessing(users);
  tableView->clear();
  showSections();
  tableView->endRefreshingHeader();
}

void FollowListController::pullDown(int) {
  // The list type and the last searched text are captured when the request starts. The cache
  // update runs outside whileShown, so it happens whether or not the reply reaches takeReply.
  ITAsynTaskExcutor::executeAsynTask(
      [type = listType(), keyword = searchedText] { return ITMeService::getAllListWithType(type, keyword); },
      [code = cacheCode(), shown = whileShown<FollowListController>(
                               [](const std::shared_ptr<FollowListController>& page, const ITInvitePowderResp& reply) {
                                 page->takeReply(reply.isSuccessed(), reply.result);
                               })](ITInvitePowderResp reply) mutable {
        plat::log("FollowListController::pullDown",
                  "code=" + reply.code + " count=" + std::to_string(reply.result.size()));
        // The cache follows the server's list whatever the screen: the next visit opens on it.
        if (reply.isSuccessed() && !reply.result.empty()) {
          auto list = nlohmann::json::array();
          for (const auto& user : reply.result) list.push_back(ITModelMapper::toJson(user));
          ITCacheDataManager::updataCacheData(list, code);
        } else if (reply.isSuccessed()) {
          ITCacheDataManager::removeCacheDataByDataCode(code);
        }
        shown(reply);
      });
}

void FollowListController::takeReply(bool ok, const std::vector<ITUser>& users) {
  tableView->clear();
  // baseDicationary and seachArray are cleared here because dataProcessing only appends to them.
  // It clears userArray and sectonArray itself.
  if (ok && !users.empty()) {
    emptyAndErrorView->hiddenAllView();
    baseDicationary.clear();
    seachArray.clear();
    dataProcessing(users);
    showSections();
    // The list the search started may tell the number of the person searched for: the search looks again.
    if (searchedText && !seachTableView->isHidden()) showMatches(*searchedText);
  } else if (ok) {
    emptyAndErrorView->showEmptyViewWithImage(plat::Image::named(emptyImage()), emptyKey(), 0, {});
    // Nobody is left: a search must not find the people of the last list, nor a redraw show them again.
    baseDicationary.clear();
    seachArray.clear();
    userArray.clear();
    sectonArray.clear();
  } else {
    // A failure keeps the previous data and shows the error view with tag 0, which retryWithTag
    // answers with a new header refresh.
    emptyAndErrorView->showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate>(self<FollowListController>()), 0);
  }
  // Both tables end refreshing, since searchLoadData starts the search table's header.
  tableView->endRefreshingHeader();
  seachTableView->endRefreshingHeader();
}

void FollowListController::retryWithTag(int tag) {
  if (tag == 0) tableView->beginRefreshingHeader();
}

// Groups people by initial into baseDicationary; each section key and its group are then copied in
// that container's iteration order. For example, users with initials B, empty and A give sections
// A and B, plus a kNoInitial section holding the one without an initial. Every user, grouped or
// not, is added to seachArray.
void FollowListController::dataProcessing(const std::vector<ITUser>& users) {
  userArray.clear();
  sectonArray.clear();
  std::vector<ITUser> withoutInitial;
  for (const auto& user : users) {
    if (ITStringUtil::stringIsEmpty(user.initial)) {
      withoutInitial.push_back(user);
    } else {
      baseDicationary[user.initial].push_back(user);
    }
    seachArray.push_back(user);
  }
  if (!withoutInitial.empty()) {
    // People without an initial go to the end of that group, after any already in it.
    auto& group = baseDicationary[kNoInitial];
    group.insert(group.end(), withoutInitial.begin(), withoutInitial.end());
  }
  for (const auto& [key, group] : baseDicationary) {
    sectonArray.push_back(key);
    userArray.push_back(group);
  }
}

void FollowListController::showSections() {
  const int sections = static_cast<int>(userArray.size());
  // Each entry of userArray is one section's rows, and the count passed along equals the number of
  // sections.
  tableView->mjAddAll(userArray, sections, 1);
}

void FollowListController::searchButtonClicked(ITSearchBar& bar) { searchLoadData(bar); }

bool FollowListController::shouldReturn(plat::TextField&) {
  searchLoadData(*searchBar);
  return true;
}

void FollowListController::searchLoadData(ITSearchBar& bar) {
  const std::string text = bar.text();
  // A text counts as blank by ITStringUtil::stringIsEmpty. A blank text clears searchedText and
  // shows a toast instead of matching, after the search table's refresh has already started.
  const bool blank = ITStringUtil::stringIsEmpty(text);
  // The reload below carries the text: the server tells the number of a person whose number it is whole.
  searchedText = blank ? Text() : Text(text);
  seachTableView->beginRefreshingHeader();
  view()->endEditing(true);
  if (blank) return ITUIToastUtil::showRemindToastRes("tips_please_input_keywords", view().get());
  showMatches(text);
}

// Filters seachArray with matches and switches to the search table, filling it with the results as
// one flat list. An empty result shows the search empty view over that table.
void FollowListController::showMatches(const std::string& text) {
  std::vector<ITUser> found;
  std::copy_if(seachArray.begin(), seachArray.end(), std::back_inserter(found),
               [&](const ITUser& user) { return matches(user, text); });
  if (found.empty()) {
    searchEmptyAndErrorView->showEmptyView();
  } else {
    searchEmptyAndErrorView->hiddenAllView();
  }
  tableView->setHidden(true);
  seachTableView->setHidden(false);
  seachTableView->clear();
  const int total = static_cast<int>(found.size());
  seachTableView->mjAddAll(std::move(found), total, 1);
  seachTableView->endRefreshingHeader();
}

void FollowListController::searchBarTextChangeAction(ITSearchBar& bar) {
  // Only an emptied text leaves the search. The search text is dropped, the grouped table is shown
  // and reloaded, and the keyboard closes. Any other change leaves the search table as it is.
  if (!bar.text().empty()) return;
  searchedText.reset();
  seachTableView->setHidden(true);
  tableView->setHidden(false);
  tableView->reloadData();
  view()->endEditing(true);
  searchEmptyAndErrorView->hiddenAllView();
}

std::shared_ptr<plat::TableViewCell> FollowListController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                 plat::IndexPath path) {
  return ITFocusTableViewCell::cellWithTableView(table, path, self<FollowListController>(), listType());
}

void FollowListController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const ITUser* user = table.index<ITUser>(path);
  auto* nav = navigationController();
  // Opens the person's page only when the row maps to a user and the page sits in a navigation
  // controller.
  if (user && nav) nav->pushViewController(ITUserInfoViewController::initWithUserId(user->userId), true);
}

std::shared_ptr<plat::View> FollowListController::viewForHeaderInSection(ITBaseTableView& table, int section) {
  // Only the grouped table gets headers; the search table and out-of-range sections get none.
  if (&table != tableView.get() || section < 0 || static_cast<size_t>(section) >= sectonArray.size()) return nullptr;
  auto header = plat::makeView<plat::View>("sectionHeader", Rect(0, 0, table.bounds().width(), kSectionHeaderHeight));
  header->setBackgroundColor(listBackground());
  auto label = plat::makeView<plat::Label>("sectionLbl", Rect(10, 0, 70, kSectionHeaderHeight));
  label->setTextColor(plat::Color::white(0.6));
  label->setText(sectonArray[static_cast<size_t>(section)]);
  header->addSubview(label);
  return header;
}

void FollowListController::itFocusTableViewCellDelegateBtnSender(ITFocusTableViewCell& cell) {
  // On the fans list the cell's fan model is used; on any other list, its focus model.
  focusByService(listType() == "fans" ? cell.fansModels : cell.focusModels, cell.indexPath);
}

void FollowListController::focusByService(const ITUser& user, plat::IndexPath) {
  // The flags are changed at once on a copy by followDone. They are stored only after the server
  // succeeds: into the cache even if the page is gone, and into the page's data through
  // storeFollowState. On failure the page keeps the old state, and a toast shows the server's code
  // and message.
  const bool follow = followRequest(user);
  ITUser changed = user;
  followDone(changed, follow);
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [userId = user.userId, follow] { return ITMeService::focusWithUserId(userId, follow); },
      [shown = whileShown<FollowListController>(
           [changed, follow](const std::shared_ptr<FollowListController>& page, const ITBaseResponse& reply) {
             page->dismissLoading();
             if (!reply.isSuccessed())
               return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
             page->storeFollowState(changed);
             ITUIToastUtil::showCompleteToastRes(follow ? "tips_focus_ok" : "tips_focus_cancel", page->view().get());
           }),
       code = cacheCode(), changed](ITBaseResponse reply) mutable {
        plat::log("FollowListController::focusByService", "code=" + reply.code);
        // The cached list is what the page shows when it opens next: it takes the change whatever the screen.
        if (reply.isSuccessed()) storeInCache(code, changed);
        shown(reply);
      });
}

void FollowListController::storeInCache(const std::string& code, const ITUser& changed) {
  // Updates every cached entry with the person's id, and writes the cache back only when at least
  // one matched. A missing or non-array cache is left alone.
  auto cached = ITCacheDataManager::getCacheDataByDataCode(code);
  if (!cached || !cached->is_array()) return;
  bool found = false;
  for (auto& entry : *cached) {
    ITUser user = ITModelMapper::map<ITUser>(entry);
    if (user.userId != changed.userId) continue;
    copyFollowState(user, changed);
    entry = ITModelMapper::toJson(user);
    found = true;
  }
  if (found) ITCacheDataManager::updataCacheData(*cached, code);
}

// Only the two follow flags are copied; the rest of the person is kept.
void FollowListController::copyFollowState(ITUser& to, const ITUser& from) {
  to.isFocusMe = from.isFocusMe;
  to.isCancelFocusMe = from.isCancelFocusMe;
}

void FollowListController::storeFollowState(const ITUser& person) {
  // The person may be held in the group map, the section rows, the search list and both tables'
  // row data. Each copy is updated by id so later redraws and searches agree. Only the table on
  // screen is reloaded.
  auto update = [&](ITUser& user) {
    if (user.userId == person.userId) copyFollowState(user, person);
  };
  for (auto& [key, group] : baseDicationary) std::for_each(group.begin(), group.end(), update);
  for (auto& group : userArray) std::for_each(group.begin(), group.end(), update);
  std::for_each(seachArray.begin(), seachArray.end(), update);
  // Each table's rows are updated only when rows<> yields a list of the expected shape.
  if (auto* sections = tableView->rows<std::vector<ITUser>>()) {
    for (auto& group : *sections) std::for_each(group.begin(), group.end(), update);
  }
  if (auto* found = seachTableView->rows<ITUser>()) std::for_each(found->begin(), found->end(), update);
  (seachTableView->isHidden() ? tableView : seachTableView)->reloadData();
}

}  // namespace profiles
