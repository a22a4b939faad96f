/*
 * A people search page: a search bar, a pane of popular keywords fetched on load, and a results
 * table that stays hidden until a search succeeds. A keyword tap, the search button and return all
 * go through searchLoadData, which stores the keyword and fetches page 1; pullUp fetches later
 * pages with that stored keyword. Replies are wrapped in whileShown callbacks that receive the
 * page as a shared pointer. Emptying the search text hides the results and brings the keyword pane
 * back into view.
 */
#include "profiles/ITAddFansViewController.h"

#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "profiles/ITMeService.h"
#include "profiles/ITSeePeopleTableViewCell.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

plat::Color pageBackground() { return plat::Color::rgb(244, 244, 244); }

}  // namespace

ITAddFansViewController::ITAddFansViewController() { setTitle("邀粉"); }

void ITAddFansViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITAddFansViewController>();
  const plat::Size screen = plat::Screen::current().bounds().size;
  // Frames come from the screen size, not from the view's bounds.
  const double W = screen.width, H = screen.height;
  auto& root = *view();
  root.setBackgroundColor(pageBackground());
  headSearchView = plat::makeView<plat::View>("headSearchView", Rect(0, 0, W, 50));
  headSearchView->setBackgroundColor(pageBackground());
  searchBars = plat::makeView<ITSearchBar>("searchBars", Rect(10, 10, W - 20, 30));
  searchBars->setPlaceholder("名字/手机号/关键字");
  searchBars->setBackgroundColor(plat::Color::rgb(255, 255, 255));
  // Both search bar delegates are weak references to this page.
  searchBars->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITAddFansViewController>(me)));
  searchBars->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITAddFansViewController>(me));
  headSearchView->addSubview(searchBars);
  root.addSubview(headSearchView);
  // The keyword pane is added before the table at the same origin, so the table covers it once
  // shown.
  setSeachHotWordView();

  // The height subtracts 44 and 20 besides the 50-point header; e.g. a 568-high screen gives 454.
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, 50, W, H - 44 - 20 - 50));
  tableView->setBackgroundColor(pageBackground());
  tableView->setHidden(true);
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->baseTableViewMJDelegate = plat::WeakRef<ITTableViewMJDelegate>(std::weak_ptr<ITAddFansViewController>(me));
  // A pull-down would only repeat the search the field already made: the results have none.
  tableView->setRefreshHeader(nullptr);
  root.addSubview(tableView);
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_search_home_emtpy");
  emptyAndErrorView->setIdentifier("emptyAndErrorView");
  // The empty view fills the table's bounds and lives inside the table, so hiding the table hides
  // it too.
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
}

void ITAddFansViewController::setSeachHotWordView() {
  const plat::Size screen = plat::Screen::current().bounds().size;
  const double W = screen.width, H = screen.height;
  // Same frame as the table, which later covers it.
  hotWordPane = plat::makeView<plat::View>("hotWordPane", Rect(0, 50, W, H - 50 - 20 - 44));
  auto label = plat::makeView<plat::Label>("hotWordLbl", Rect(10, 0, 150, 30));
  label->setText("大家都在搜：");
  label->setTextColor(plat::Color::rgb(120, 120, 120));
  label->setFont(plat::Font::system(13));
  hotWordPane->addSubview(label);
  hotWordActivity =
      plat::makeView<plat::ActivityIndicatorView>("hotWordActivity", plat::ActivityIndicatorStyle::WhiteLarge);
  hotWordActivity->setFrame(Rect(140, 120, 40, 40));
  hotWordTagsPaneView =
      plat::makeView<plat::View>("hotWordTagsPaneView", Rect(0, 30, W, hotWordPane->frame().height() - 30));
  hotWordTagsPaneView->setBackgroundColor(plat::Color::clear());
  hotWordPane->addSubview(hotWordTagsPaneView);
  // The spinner is added after the tags pane so it draws above the buttons.
  hotWordPane->addSubview(hotWordActivity);
  view()->addSubview(hotWordPane);
  getSearchHotWordsByService();
}

void ITAddFansViewController::getSearchHotWordsByService() {
  // The spinner starts before the request, and the reply stops it whether the request succeeded or
  // failed.
  hotWordActivity->startAnimating();
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITMeService::getSearchHotWordsWithPageSize(kHotWordCount, 0); },
      whileShown<ITAddFansViewController>(
          [](const std::shared_ptr<ITAddFansViewController>& page, ITSeachHotWordResp reply) {
            plat::log("ITAddFansViewController::getSearchHotWordsByService",
                      "code=" + reply.code + " count=" + std::to_string(reply.result.list.size()));
            page->hotWordActivity->stopAnimating();
            if (!reply.isSuccessed())
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, page->view().get());
            // An empty list leaves the pane with just its label.
            if (!reply.result.list.empty()) page->loadHotWordBtnData(reply.result.list);
          }));
}

void ITAddFansViewController::loadHotWordBtnData(const std::vector<ITSeachHotWord>& words) {
  // Four columns: m is a quarter of the width left after five 10-point gaps. For a 320-wide pane m
  // is 67.5, and word 5 (row 1, column 1) lands at x 87.5, y 50.
  const double m = (hotWordTagsPaneView->frame().width() - 50) / 4;
  auto me = self<ITAddFansViewController>();
  for (size_t k = 0; k < words.size(); ++k) {
    const double r = static_cast<double>(k / 4), c = static_cast<double>(k % 4);
    auto button =
        plat::makeView<plat::Button>("hotWordBtn" + std::to_string(k), Rect(c * m + (c + 1) * 10, r * 40 + 10, m, 30));
    // The same title, colour and image are set for normal and highlighted, so a press does not
    // change the look.
    for (unsigned state : {plat::kControlStateNormal, plat::kControlStateHighlighted}) {
      button->setTitle(words[k].name, state);
      button->setTitleColor(plat::Color::rgb(51, 51, 51), state);
      button->setBackgroundImage(plat::Image::named("icon_btn5_normal"), state);
    }
    button->setBackgroundColor(plat::Color::rgb(248, 248, 248));
    button->titleLabel().setFont(plat::Font::system(12));
    button->addTarget(me, &ITAddFansViewController::hotwordSeachSender, plat::kControlEventTouchUpInside);
    hotWordTagsPaneView->addSubview(button);
  }
}

void ITAddFansViewController::hotwordSeachSender(plat::Control& sender) {
  // Only buttons start a search; the normal-state title becomes the search text, then the same
  // path as typing runs.
  auto* button = dynamic_cast<plat::Button*>(&sender);
  if (!button) return;
  searchBars->setText(button->titleForState(plat::kControlStateNormal).value_or(""));
  searchLoadData(*searchBars);
}

void ITAddFansViewController::searchButtonClicked(ITSearchBar& bar) { searchLoadData(bar); }

bool ITAddFansViewController::shouldReturn(plat::TextField&) {
  searchLoadData(*searchBars);
  // Return always starts a search and is accepted.
  return true;
}

void ITAddFansViewController::searchLoadData(ITSearchBar& field) {
  // keyWord is stored even when empty and later read by pullUp.
  keyWord = field.text();
  field.resignFirstResponder();
  // An empty keyword, as ITStringUtil judges it, shows a toast and sends nothing.
  if (ITStringUtil::stringIsEmpty(*keyWord)) {
    return ITUIToastUtil::showRemindToastRes("tips_please_input_keywords", view().get());
  }
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [keyword = *keyWord] { return ITMeService::searchFocusWithKeyword(keyword, kPageSize, 1); },
      whileShown<ITAddFansViewController>(
          [](const std::shared_ptr<ITAddFansViewController>& page, ITSeePeopleResp reply) {
            plat::log("ITAddFansViewController::searchLoadData",
                      "code=" + reply.code + " count=" + std::to_string(reply.result.list.size()));
            // Loading is dismissed before the success check, so a failure clears it too.
            page->dismissLoading();
            auto& table = *page->tableView;
            if (!reply.isSuccessed())
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, page->view().get());
            table.setHidden(false);
            // A successful reply shows the table and drops old rows first; an empty list then
            // shows the empty view instead.
            table.clear();
            if (reply.result.list.empty()) return page->emptyAndErrorView->showEmptyView();
            page->emptyAndErrorView->hiddenAllView();
            // The reply's total size and page number are passed along with its rows.
            table.mjAddAll(reply.result.list, reply.result.pageModel.totalSize, reply.result.pageModel.pageNo);
          }));
}

void ITAddFansViewController::pullUp(int pageNo) {
  ITAsynTaskExcutor::executeAsynTask(
      [keyword = keyWord.value_or(""), pageNo] {
        return ITMeService::searchFocusWithKeyword(keyword, kPageSize, pageNo);
      },
      whileShown<ITAddFansViewController>(
          [](const std::shared_ptr<ITAddFansViewController>& page, ITSeePeopleResp reply) {
            plat::log("ITAddFansViewController::pullUp",
                      "code=" + reply.code + " count=" + std::to_string(reply.result.list.size()));
            auto& table = *page->tableView;
            if (!reply.isSuccessed()) {
              ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, page->view().get());
            } else if (reply.result.list.empty()) {
              page->emptyAndErrorView->showEmptyView();
            } else {
              page->emptyAndErrorView->hiddenAllView();
              table.mjAddAll(reply.result.list, reply.result.pageModel.totalSize, reply.result.pageModel.pageNo);
            }
            // The footer stops refreshing on every outcome, including a failure.
            table.endRefreshingFooter();
          }));
}

void ITAddFansViewController::searchBarTextChangeAction(ITSearchBar& bar) {
  // Acts only when the text is emptied: it forgets the keyword, hides and reloads the table, drops
  // the keyboard and hides the empty view, so the keyword pane shows again.
  if (!bar.text().empty()) return;
  keyWord.reset();
  tableView->setHidden(true);
  tableView->reloadData();
  bar.resignFirstResponder();
  emptyAndErrorView->hiddenAllView();
}

std::shared_ptr<plat::TableViewCell> ITAddFansViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                    plat::IndexPath path) {
  // Cells come from the people cell's factory, with this page passed along.
  return ITSeePeopleTableViewCell::cellWithTableView(table, path, self<ITAddFansViewController>());
}

double ITAddFansViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITSeePeopleTableViewCell::kRowHeight;
}

void ITAddFansViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const ITUser* user = table.index<ITUser>(path);
  auto* nav = navigationController();
  // Nothing is pushed when the row has no user or there is no navigation controller.
  if (user && nav) nav->pushViewController(ITUserInfoViewController::initWithUserId(user->userId), true);
}
