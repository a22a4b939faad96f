#include "appointments/ITevaluateMultiController.h"

#include <algorithm>

#include "appointments/ITevaluateMultiTableViewCell.h"
#include "core/ITBaseButton.h"
#include "core/ITUIToastUtil.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

constexpr double kSearchHeight = 44;
constexpr double kBarHeight = 49;
constexpr auto kReloadDelay = std::chrono::milliseconds(300);

}  // namespace

void ITevaluateMultiController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITevaluateMultiController>();
  auto& root = *view();
  const double W = root.bounds().width();
  const double H = root.bounds().height();
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 80, kSearchHeight - 8));
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITevaluateMultiController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITevaluateMultiController>(me)));
  multiBtn = plat::makeView<plat::Button>("multiBtn", Rect(W - 68, 4, 60, kSearchHeight - 8));
  multiBtn->setTitle(std::string("多选"));
  multiBtn->setTitleColor(plat::Color::rgb(253, 121, 75));
  multiBtn->addTarget(me, &ITevaluateMultiController::multiClick, plat::kControlEventTouchUpInside);
  tableview = plat::makeView<ITBaseMJTableView>("tableview", Rect(0, kSearchHeight, W, H - kSearchHeight));
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableview->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableview->setTableFooterView(std::make_shared<plat::View>());
  tableview->setAllowsSelectionDuringEditing(true);
  buttonOperate = plat::makeView<plat::View>("buttonOperate", Rect(0, H, W, 0));
  buttonOperate->setBackgroundColor(plat::Color::whiteColor());
  cancelBtn = plat::makeView<plat::Button>("cancelBtn", Rect(0, 0, W / 2, kBarHeight));
  cancelBtn->setTitle(std::string("取消"));
  cancelBtn->setTitleColor(plat::Color::rgb(50, 50, 50));
  cancelBtn->addTarget(me, &ITevaluateMultiController::cancelClick, plat::kControlEventTouchUpInside);
  affirmBtn = plat::makeView<plat::Button>("affirmBtn", Rect(W / 2, 0, W / 2, kBarHeight));
  affirmBtn->setTitle(std::string("评价所选"));
  affirmBtn->setTitleColor(plat::Color::whiteColor());
  affirmBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  affirmBtn->addTarget(me, &ITevaluateMultiController::affirmClick, plat::kControlEventTouchUpInside);
  buttonOperate->addSubview(cancelBtn);
  buttonOperate->addSubview(affirmBtn);
  cancelBtn->setHidden(true);
  affirmBtn->setHidden(true);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{searchBar, multiBtn, tableview, buttonOperate}) {
    root.addSubview(v);
  }
  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_shop_search_emtpy");
  emptyAndErrorView_->setFrame(tableview->bounds());
  tableview->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITinviteApplyforResponse>::make(self(), tableview, emptyAndErrorView_);
  pager->request = [this](int page) {
    return [inviteId = inviteId, keyword = searchText_, page] {
      return ITInviteMessageService::getKeepAnAppointmentWithinviteId(inviteId, keyword, kPageSize, page);
    };
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITevaluateMultiController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                      plat::IndexPath path) {
  auto cell = ITevaluateMultiTableViewCell::cellWithTableView(table, path);
  auto weak = weakSelf<ITevaluateMultiController>();
  cell->addTargets([weak](plat::Control& sender) {
    if (auto page = weak.lock()) page->evaluateClick(sender);
  });
  if (const auto* application = table.index<ITinviteApplyfor>(path)) {
    cell->setModel(*application);
    const bool open = application->isEvaluate;
    cell->setChoosing(choosing_ && open);
    const auto& id = application->applicantUser.userId;
    cell->setChecked(choosing_ && open && std::find(chosenIds_.begin(), chosenIds_.end(), id) != chosenIds_.end());
  }
  return cell;
}

double ITevaluateMultiController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITevaluateMultiTableViewCell::kHeight;
}

bool ITevaluateMultiController::canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* application = table.index<ITinviteApplyfor>(path);
  return application && application->isEvaluate;
}

void ITevaluateMultiController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* application = table.index<ITinviteApplyfor>(path);
  if (!application) return;
  const auto& id = application->applicantUser.userId;
  if (!choosing_) {
    if (auto* nav = navigationController()) nav->pushViewController(ITUserInfoViewController::initWithUserId(id), true);
    return;
  }
  if (!application->isEvaluate || id.empty()) return;
  auto at = std::find(chosenIds_.begin(), chosenIds_.end(), id);
  if (at == chosenIds_.end()) {
    chosenIds_.push_back(id);
  } else {
    chosenIds_.erase(at);
  }
  tableview->reloadData();
}

void ITevaluateMultiController::searchButtonClicked(ITSearchBar& bar) {
  searchText_ = bar.text();
  tableview->beginRefreshingHeader();
}

bool ITevaluateMultiController::shouldReturn(plat::TextField&) {
  searchButtonClicked(*searchBar);
  return true;
}

void ITevaluateMultiController::multiClick() { setChoosing(!choosing_); }

void ITevaluateMultiController::cancelClick() {
  chosenIds_.clear();
  setChoosing(false);
}

void ITevaluateMultiController::setChoosing(bool choosing) {
  choosing_ = choosing;
  tableview->setEditing(choosing, true);
  buttonOperateViewLayoutConstraint = choosing ? kBarHeight : 0;
  const auto bounds = view()->bounds();
  buttonOperate->setFrame(
      Rect(0, bounds.height() - buttonOperateViewLayoutConstraint, bounds.width(), buttonOperateViewLayoutConstraint));
  tableview->setFrame(
      Rect(0, kSearchHeight, bounds.width(), bounds.height() - kSearchHeight - buttonOperateViewLayoutConstraint));
  cancelBtn->setHidden(!choosing);
  affirmBtn->setHidden(!choosing);
  auto weak = weakSelf<ITevaluateMultiController>();
  reloadTimer_ = plat::Timer::scheduled(kReloadDelay, false, [weak] {
    if (auto page = weak.lock()) page->tableview->reloadData();
  });
}

void ITevaluateMultiController::affirmClick() {
  if (evaluatetype != "user") return;
  std::string joined;
  for (const auto& id : chosenIds_) joined += (joined.empty() ? "" : ";") + id;
  openForm(joined);
}

void ITevaluateMultiController::evaluateClick(plat::Control& sender) {
  auto* button = dynamic_cast<ITBaseButton*>(&sender);
  if (!button || evaluatetype != "user") return;
  openForm(button->indicate);
}

void ITevaluateMultiController::openForm(const std::string& ids) {
  if (ids.empty()) return ITUIToastUtil::showRemindToastRes("tips_empty_selected_data", view().get());
  auto form = std::make_shared<ITevaluateUserControllerViewController>();
  form->userId = ids;
  form->parentId = ids;
  form->inviteId = inviteId;
  form->evaluateType = evaluateType;
  form->evaluateUserDelegate = weakSelf<ITevaluateMultiController>();
  if (auto* nav = navigationController()) nav->pushViewController(form, true);
}

void ITevaluateMultiController::userEvaluateOperate() {
  // Those just evaluated come back closed; emptying the choice keeps them from being sent again.
  chosenIds_.clear();
  tableview->beginRefreshingHeader();
}
