#include "salons/ITsalonEvaluateMultiController.h"

#include <algorithm>
#include <cstdio>

#include "appointments/ITevaluateMultiTableViewCell.h"
#include "core/ITBaseButton.h"
#include "core/ITCommonUtil.h"
#include "core/ITPopupView.h"
#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;

namespace {

constexpr double kSearchHeight = 44;
constexpr auto kReloadDelay = std::chrono::milliseconds(300);
constexpr double kStarsWidth = 250;
constexpr double kStarSize = 30;
constexpr float kFullScore = 100;

std::string scoreText(float stars) {
  char text[16];
  std::snprintf(text, sizeof text, "%0.f", static_cast<double>(stars) * 20);
  return text;
}

}  // namespace

void ITsalonEvaluateMultiController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITsalonEvaluateMultiController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  const double H = root.bounds().height();
  chechedArray.clear();
  searchBarStr.clear();
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, 4, W - 80, kSearchHeight - 8));
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITsalonEvaluateMultiController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITsalonEvaluateMultiController>(me)));
  root.addSubview(searchBar);
  multiBtn = core::makeButton("multiBtn", "多选", Rect(W - 68, 4, 60, kSearchHeight - 8), &root, me,
                              &ITsalonEvaluateMultiController::multiClick, plat::Color::rgb(253, 121, 75));
  tableview = plat::makeView<ITBaseMJTableView>("tableview", Rect(0, kSearchHeight, W, H - kSearchHeight));
  tableview->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableview->setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  tableview->setTableFooterView(std::make_shared<plat::View>());
  tableview->setAllowsSelectionDuringEditing(true);
  root.addSubview(tableview);
  buttonOperate = core::makeBox("buttonOperate", Rect(0, H, W, 0), &root);
  buttonOperate->setBackgroundColor(plat::Color::whiteColor());
  cancelBtn = core::makeButton("cancelBtn", "取消", Rect(0, 0, W / 2, kBarHeight), buttonOperate.get(), me,
                               &ITsalonEvaluateMultiController::cancelClick, plat::Color::rgb(50, 50, 50));
  affirmBtn = core::makeButton("affirmBtn", "评价所选", Rect(W / 2, 0, W / 2, kBarHeight), buttonOperate.get(), me,
                               &ITsalonEvaluateMultiController::affirmClick, plat::Color::whiteColor());
  affirmBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  cancelBtn->setHidden(true);
  affirmBtn->setHidden(true);
  buildRatingPanel();

  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_shop_search_emtpy");
  emptyAndErrorView_->setFrame(tableview->bounds());
  tableview->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITinviteApplyforResponse>::make(self(), tableview, emptyAndErrorView_);
  pager->toast = core::PageToast::Message;
  std::weak_ptr<ITsalonEvaluateMultiController> weak = me;
  pager->request = [weak](int page) {
    std::string salon, keyword;
    if (auto owner = weak.lock()) {
      salon = owner->inviteId;
      keyword = owner->searchBarStr;
    }
    return [salon, keyword, viewer = ITCommonUtil::getUserId(), page] {
      return ITInviteMessageService::getSalonKeepAnAppointmentWithinviteId(salon, keyword, viewer, kPageSize, page);
    };
  };
  pager->reload();
}

void ITsalonEvaluateMultiController::buildRatingPanel() {
  auto me = self<ITsalonEvaluateMultiController>();
  commentTaView = core::makeBox("commentTaView", Rect(0, 0, 300, 200));
  commentTaView->setBackgroundColor(plat::Color::whiteColor());
  commentTaView->layer().setCornerRadius(6);
  core::makeLabel("commentTitle", Rect(0, 15, 300, 20), commentTaView.get(), 16)->setText("评价TA");
  commentVitasView = core::makeBox("commentVitasView", Rect(0, 50, 300, 40), commentTaView.get());
  commentScoresLabel = core::makeLabel("commentScoresLabel", Rect(0, 95, 300, 30), commentTaView.get(), 20);
  commentScoresLabel->setTextAlignment(plat::TextAlignment::Center);
  core::makeButton("cancelTheScore", "取消", Rect(0, 150, 150, 50), commentTaView.get(), me,
                   &ITsalonEvaluateMultiController::cancelTheScoreSender, plat::Color::rgb(50, 50, 50));
  core::makeButton("confirmTheRating", "确定", Rect(150, 150, 150, 50), commentTaView.get(), me,
                   &ITsalonEvaluateMultiController::confirmTheRatingSender, plat::Color::rgb(253, 121, 75));
}

std::shared_ptr<plat::TableViewCell> ITsalonEvaluateMultiController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                           plat::IndexPath path) {
  auto cell = ITevaluateMultiTableViewCell::cellWithTableView(table, path);
  auto weak = weakSelf<ITsalonEvaluateMultiController>();
  cell->addTargets([weak](plat::Control& sender) {
    if (auto page = weak.lock()) page->evaluateClick(sender);
  });
  if (const auto* application = table.index<ITinviteApplyfor>(path)) {
    cell->setModel(*application);
    const bool open = application->isEvaluate;
    cell->setChoosing(choosing_ && open);
    const auto& id = application->applicantUser.userId;
    cell->setChecked(choosing_ && open &&
                     std::find(chechedArray.begin(), chechedArray.end(), id) != chechedArray.end());
  }
  return cell;
}

double ITsalonEvaluateMultiController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITevaluateMultiTableViewCell::kHeight;
}

bool ITsalonEvaluateMultiController::canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* application = table.index<ITinviteApplyfor>(path);
  return application && application->isEvaluate;
}

void ITsalonEvaluateMultiController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  table.deselectRow(path, true);
  const auto* application = table.index<ITinviteApplyfor>(path);
  if (!application) return;
  const auto& id = application->applicantUser.userId;
  if (!choosing_) {
    if (auto* nav = navigationController()) nav->pushViewController(ITUserInfoViewController::initWithUserId(id), true);
    return;
  }
  if (!application->isEvaluate || id.empty()) return;
  auto at = std::find(chechedArray.begin(), chechedArray.end(), id);
  if (at == chechedArray.end()) {
    chechedArray.push_back(id);
  } else {
    chechedArray.erase(at);
  }
  tableview->reloadData();
}

void ITsalonEvaluateMultiController::searchButtonClicked(ITSearchBar& bar) {
  searchBarStr = bar.text();
  tableview->beginRefreshingHeader();
}

bool ITsalonEvaluateMultiController::shouldReturn(plat::TextField&) {
  searchButtonClicked(*searchBar);
  return true;
}

void ITsalonEvaluateMultiController::multiClick() { setChoosing(!choosing_); }

void ITsalonEvaluateMultiController::cancelClick() {
  chechedArray.clear();
  setChoosing(false);
}

void ITsalonEvaluateMultiController::setChoosing(bool choosing) {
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
  auto weak = weakSelf<ITsalonEvaluateMultiController>();
  reloadTimer_ = plat::Timer::scheduled(kReloadDelay, false, [weak] {
    if (auto page = weak.lock()) page->tableview->reloadData();
  });
}

void ITsalonEvaluateMultiController::affirmClick() {
  std::string joined;
  for (const auto& id : chechedArray) joined += (joined.empty() ? "" : ";") + id;
  evaluateWithIds(joined);
}

void ITsalonEvaluateMultiController::evaluateClick(plat::Control& sender) {
  if (auto* button = dynamic_cast<ITBaseButton*>(&sender)) evaluateWithIds(button->indicate);
}

void ITsalonEvaluateMultiController::evaluateWithIds(const std::string& ids) {
  userId = ids;
  for (const auto& old : std::vector<std::shared_ptr<plat::View>>(commentVitasView->subviews())) {
    old->removeFromSuperview();
  }
  commentScoresLabel->setText(scoreText(kFullScore / 20));
  rateViewLabel = commentScoresLabel;
  auto stars =
      ITToolView::addRateViewWithrating(kFullScore, true, kStarSize, weakSelf<ITsalonEvaluateMultiController>());
  stars->setIdentifier("rateView");
  const auto area = commentVitasView->bounds();
  stars->setFrame(
      Rect(area.width() / 2 - 20 - kStarsWidth / 2, (area.height() - kStarSize) / 2, kStarsWidth, kStarSize));
  commentVitasView->addSubview(stars);
  if (ids.empty()) return ITUIToastUtil::showRemindToastRes("tips_empty_selected_data", view().get());
  ITPopupView::popupView(commentTaView);
}

void ITsalonEvaluateMultiController::rateViewDidUpdateRating(ITRateView&, float rating) {
  if (rateViewLabel) rateViewLabel->setText(scoreText(rating));
}

void ITsalonEvaluateMultiController::cancelTheScoreSender() { ITPopupView::dismiss(); }

void ITsalonEvaluateMultiController::confirmTheRatingSender() {
  ITPopupView::dismiss();
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, score = rateViewLabel ? rateViewLabel->text() : std::string(), ids = userId] {
        return ITInviteMessageService::saveUserCommentWithinviteId(inviteId, "", "", "0", "0", "0", score, ids,
                                                                   "false");
      },
      [self = self<ITsalonEvaluateMultiController>()](ITBaseResultResp reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.msg, self->view().get());
        ITUIToastUtil::showCompleteToastRes("评价成功！", self->view().get(), [self] {
          self->chechedArray.clear();
          self->tableview->beginRefreshingHeader();
        });
      });
}
