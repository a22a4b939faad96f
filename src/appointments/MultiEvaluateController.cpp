/*
 * Builds a list page that shows the people of one invitation or salon, with a search bar and a
 * multi-select button at the top and a bar of cancel and confirm buttons below. The pager fetches
 * each page through the subclass's peopleRequest, using the keyword kept in searchBarStr. A row
 * tap opens the person's profile. In choosing mode, a row tap adds or removes the person's id in
 * chechedArray, and setChoosing slides the button bar in or out. Single evaluate buttons and the
 * confirm button both end in the subclass's evaluateWithIds; the subclass calls evaluated after a
 * save, which empties the choice and refreshes the list.
 */
#include "appointments/MultiEvaluateController.h"

#include <algorithm>

#include "appointments/ITevaluateMultiTableViewCell.h"
#include "core/ITBaseButton.h"
#include "core/ITViewKit.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace appointments {
namespace {

constexpr double kSearchHeight = 44;
constexpr auto kReloadDelay = std::chrono::milliseconds(300);

}  // namespace

void MultiEvaluateController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<MultiEvaluateController>();
  auto& root = *view();
  const double W = root.bounds().width();
  const double H = root.bounds().height();
  // The bar is inset 4 from the top of the 44-high strip and leaves 80 on the right for the
  // multi-select button, which starts at W - 68.
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 80, kSearchHeight - 8));
  // Both delegates hold only a weak reference, so the search bar never keeps this page alive.
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<MultiEvaluateController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<MultiEvaluateController>(me)));
  root.addSubview(searchBar);
  multiBtn = core::makeButton("multiBtn", "多选", Rect(W - 68, 4, 60, kSearchHeight - 8), &root, me,
                              &MultiEvaluateController::multiClick, plat::Color::rgb(253, 121, 75));
  tableview = plat::makeView<ITBaseMJTableView>("tableview", Rect(0, kSearchHeight, W, H - kSearchHeight));
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableview->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableview->setTableFooterView(std::make_shared<plat::View>());
  tableview->setAllowsSelectionDuringEditing(true);
  root.addSubview(tableview);
  // The bar starts below the bottom edge with height 0 and stays out of sight until setChoosing
  // gives it kBarHeight.
  buttonOperate = core::makeBox("buttonOperate", Rect(0, H, W, 0), &root);
  buttonOperate->setBackgroundColor(plat::Color::whiteColor());
  cancelBtn = core::makeButton("cancelBtn", "取消", Rect(0, 0, W / 2, kBarHeight), buttonOperate.get(), me,
                               &MultiEvaluateController::cancelClick, plat::Color::rgb(50, 50, 50));
  affirmBtn = core::makeButton("affirmBtn", "评价所选", Rect(W / 2, 0, W / 2, kBarHeight), buttonOperate.get(), me,
                               &MultiEvaluateController::affirmClick, plat::Color::whiteColor());
  affirmBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  cancelBtn->setHidden(true);
  affirmBtn->setHidden(true);

  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_shop_search_emtpy");
  emptyAndErrorView_->setFrame(tableview->bounds());
  tableview->addSubview(emptyAndErrorView_);
  // The empty and error view covers the table's bounds, and the pager gets it to show when a page
  // comes back empty or fails.
  pager = core::ListPager<ITinviteApplyforResponse>::make(self(), tableview, emptyAndErrorView_);
  // The pager asks only while its page is there.
  pager->request = [this](int page) { return peopleRequest(searchBarStr, page); };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> MultiEvaluateController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                    plat::IndexPath path) {
  auto cell = ITevaluateMultiTableViewCell::cellWithTableView(table, path);
  auto weak = weakSelf<MultiEvaluateController>();
  // The captured reference is weak, so a reused cell never keeps the page alive after it closes.
  cell->addTargets([weak](plat::Control& sender) {
    if (auto page = weak.lock()) page->evaluateClick(sender);
  });
  // For a path with no row, index gives null and the cell goes back without a model.
  if (const auto* application = table.index<ITinviteApplyfor>(path)) {
    cell->setModel(*application);
    const bool open = application->isEvaluate;
    cell->setChoosing(choosing_ && open);
    const auto& id = application->applicantUser.userId;
    // A row shows as checked only while choosing, only if it is still open, and only if its id is
    // in the choice.
    cell->setChecked(choosing_ && open &&
                     std::find(chechedArray.begin(), chechedArray.end(), id) != chechedArray.end());
  }
  return cell;
}

double MultiEvaluateController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITevaluateMultiTableViewCell::kHeight;
}

bool MultiEvaluateController::canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* application = table.index<ITinviteApplyfor>(path);
  // Rows that are closed or missing stay out of editing.
  return application && application->isEvaluate;
}

void MultiEvaluateController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* application = table.index<ITinviteApplyfor>(path);
  if (!application) return;
  const auto& id = application->applicantUser.userId;
  if (!choosing_) {
    if (auto* nav = navigationController()) nav->pushViewController(ITUserInfoViewController::initWithUserId(id), true);
    return;
  }
  // Closed rows and rows without an id cannot be chosen. A second tap on a chosen row takes it out
  // again.
  if (!application->isEvaluate || id.empty()) return;
  auto at = std::find(chechedArray.begin(), chechedArray.end(), id);
  if (at == chechedArray.end()) {
    chechedArray.push_back(id);
  } else {
    chechedArray.erase(at);
  }
  tableview->reloadData();
}

void MultiEvaluateController::searchButtonClicked(ITSearchBar& bar) {
  // The keyword is stored before the refresh starts, so the first request already uses it.
  searchBarStr = bar.text();
  tableview->beginRefreshingHeader();
}

bool MultiEvaluateController::shouldReturn(plat::TextField&) {
  searchButtonClicked(*searchBar);
  return true;
}

// Leaving through this button keeps chechedArray. Those ids show as checked again the next time
// choosing mode is turned on.
void MultiEvaluateController::multiClick() { setChoosing(!choosing_); }

void MultiEvaluateController::cancelClick() {
  chechedArray.clear();
  setChoosing(false);
}

void MultiEvaluateController::setChoosing(bool choosing) {
  choosing_ = choosing;
  tableview->setEditing(choosing, true);
  // With a bounds height of 600, choosing puts the bar at y 551 with height 49 and shrinks the
  // table to 44..551. Leaving puts the bar at y 600 with height 0 and gives the table a height of
  // 556.
  buttonOperateViewLayoutConstraint = choosing ? kBarHeight : 0;
  const auto bounds = view()->bounds();
  buttonOperate->setFrame(
      Rect(0, bounds.height() - buttonOperateViewLayoutConstraint, bounds.width(), buttonOperateViewLayoutConstraint));
  tableview->setFrame(
      Rect(0, kSearchHeight, bounds.width(), bounds.height() - kSearchHeight - buttonOperateViewLayoutConstraint));
  cancelBtn->setHidden(!choosing);
  affirmBtn->setHidden(!choosing);
  auto weak = weakSelf<MultiEvaluateController>();
  // The reload runs 300 ms later, so the editing animation started above can run first. The
  // captured reference is weak, so the timer never keeps the page alive.
  reloadTimer_ = plat::Timer::scheduled(kReloadDelay, false, [weak] {
    if (auto page = weak.lock()) page->tableview->reloadData();
  });
}

void MultiEvaluateController::affirmClick() {
  std::string joined;
  // The ids "a", "b", "c" become "a;b;c". An empty choice sends "".
  for (const auto& id : chechedArray) joined += (joined.empty() ? "" : ";") + id;
  evaluateWithIds(joined);
}

void MultiEvaluateController::evaluateClick(plat::Control& sender) {
  // The button's indicate carries the id of its row. Senders that are not an ITBaseButton are
  // ignored.
  if (auto* button = dynamic_cast<ITBaseButton*>(&sender)) evaluateWithIds(button->indicate);
}

void MultiEvaluateController::evaluated() {
  chechedArray.clear();
  tableview->beginRefreshingHeader();
}

}  // namespace appointments
