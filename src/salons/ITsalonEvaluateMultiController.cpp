/*
 * Gives one score to one or several salon participants at once, on top of the shared
 * multi-evaluation list. viewDidLoad builds a rating panel that is not added to the page's view.
 * evaluateWithIds stores the ids, rebuilds the stars, resets the score label and hands the panel
 * to ITPopupView. Each rating change rewrites that label through rateViewLabel. Confirming sends
 * the label's text as the score with the stored ids, and calls evaluated after the success toast.
 * The panel must exist before evaluateWithIds runs, since that method writes into commentVitasView
 * and commentScoresLabel.
 */
#include "salons/ITsalonEvaluateMultiController.h"

#include <cstdio>

#include "core/ITCommonUtil.h"
#include "core/ITPopupView.h"
#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/ui/Label.h"

using plat::Rect;

namespace {

constexpr double kStarsWidth = 250;
constexpr double kStarSize = 30;
constexpr float kFullScore = 100;

}  // namespace

// Stars times twenty, printed with no decimals: 4.5 gives "90", 3.3 gives "66" and 5 gives "100".
std::string ITsalonEvaluateMultiController::scoreText(float stars) {
  char text[16];
  std::snprintf(text, sizeof text, "%0.f", static_cast<double>(stars) * 20);
  return text;
}

void ITsalonEvaluateMultiController::viewDidLoad() {
  appointments::MultiEvaluateController::viewDidLoad();
  view()->setBackgroundColor(plat::Color::whiteColor());
  buildRatingPanel();
}

core::ListPager<ITinviteApplyforResponse>::Task ITsalonEvaluateMultiController::peopleRequest(
    const std::string& keyword, int page) const {
  // Everything the task needs is copied in when it is built. The viewer's id is the one read at
  // build time, and a later change to inviteId does not reach a task already built.
  return [salon = inviteId, keyword, viewer = ITCommonUtil::getUserId(), page] {
    return ITInviteMessageService::getSalonKeepAnAppointmentWithinviteId(salon, keyword, viewer, kPageSize, page);
  };
}

void ITsalonEvaluateMultiController::buildRatingPanel() {
  auto me = self<ITsalonEvaluateMultiController>();
  // Builds a 300 by 200 panel. The title is at the top, the stars' row spans 50 to 90, the score
  // spans 95 to 125, and the two buttons share the bottom 50 points, 150 each.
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

void ITsalonEvaluateMultiController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // The row's highlight is cleared before the base class handles the choice.
  table.deselectRow(path, true);
  appointments::MultiEvaluateController::didSelectRowAtIndexPath(table, path);
}

void ITsalonEvaluateMultiController::evaluateWithIds(const std::string& ids) {
  userId = ids;
  // Each opening builds a new star view, so the old one is removed first to keep them from
  // stacking.
  commentVitasView->removeAllSubviews();
  // Starts from full marks: 100 / 20 = 5 stars, shown as "100".
  commentScoresLabel->setText(scoreText(kFullScore / 20));
  rateViewLabel = commentScoresLabel;
  auto stars =
      ITToolView::addRateViewWithrating(kFullScore, true, kStarSize, weakSelf<ITsalonEvaluateMultiController>());
  stars->setIdentifier("rateView");
  const auto area = commentVitasView->bounds();
  // Centres the stars 20 points left of the row's middle. In the 300 by 40 row, x = 150 - 20 - 125
  // = 5 and y = (40 - 30) / 2 = 5.
  stars->setFrame(
      Rect(area.width() / 2 - 20 - kStarsWidth / 2, (area.height() - kStarSize) / 2, kStarsWidth, kStarSize));
  commentVitasView->addSubview(stars);
  // With no ids the panel stays closed, though userId, the label and the stars have already been
  // reset.
  if (ids.empty()) return ITUIToastUtil::showRemindToastRes("tips_empty_selected_data", view().get());
  ITPopupView::popupView(commentTaView);
}

void ITsalonEvaluateMultiController::rateViewDidUpdateRating(ITRateView&, float rating) {
  if (rateViewLabel) rateViewLabel->setText(scoreText(rating));
}

void ITsalonEvaluateMultiController::cancelTheScoreSender() { ITPopupView::dismiss(); }

void ITsalonEvaluateMultiController::confirmTheRatingSender() {
  // The panel closes before the call goes out. The score sent is the label's text, so it is
  // exactly the number the viewer last saw; it is empty when no label was set.
  ITPopupView::dismiss();
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, score = rateViewLabel ? rateViewLabel->text() : std::string(), ids = userId] {
        return ITInviteMessageService::saveUserCommentWithinviteId(inviteId, "", "", "0", "0", "0", score, ids,
                                                                   "false");
      },
      whileShown<ITsalonEvaluateMultiController>(
          [](const std::shared_ptr<ITsalonEvaluateMultiController>& self, ITBaseResultResp reply) {
            // Loading ends on every reply, failed or not.
            self->dismissLoading();
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
            }
            // evaluated is handed to the success toast as its follow-up, wrapped once more by
            // whileShown.
            ITUIToastUtil::showCompleteToastRes(
                "评价成功！", self->view().get(),
                self->whileShown<ITsalonEvaluateMultiController>(
                    [](const std::shared_ptr<ITsalonEvaluateMultiController>& page) { page->evaluated(); }));
          }));
}
