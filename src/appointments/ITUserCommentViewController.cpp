/*
 * Lists the evaluations a user received under a header with the user's grade and meeting counts.
 * The controller keeps the ITUser given to initWithUser, and makeHeadView reads its score and
 * counts from that record. Each row's cell measures its own text in setModel, and
 * heightForRowAtIndexPath takes the row height from there.
 */
#include "appointments/ITUserCommentViewController.h"

#include <algorithm>

#include "appointments/ITgradedView.h"
#include "core/ITStringUtil.h"
#include "core/ITViewKit.h"
#include "platform/ui/Label.h"

using plat::Rect;

namespace {

constexpr double kContentTop = 60;
constexpr double kMaxContentHeight = 1000;

// Builds a count caption; a count that stringCleanBlank leaves empty shows as 0, so an empty count
// with the caption 赴约: gives 赴约:0次.
std::string countText(const char* caption, const std::string& count) {
  const std::string shown = ITStringUtil::stringCleanBlank(count);
  return std::string(caption) + (shown.empty() ? "0" : shown) + "次";
}

}  // namespace

ITUserCommentTableViewCell::ITUserCommentTableViewCell() : appointments::CommentCell(kReuseIdentifier, kHeight, 32) {
  contentLbl =
      plat::makeView<plat::Label>("contentLbl", Rect(45, kContentTop, core::screenWidth() - 55, kContentHeight));
  contentLbl->setFont(plat::Font::system(16));
  contentLbl->setNumberOfLines(0);
  contentView().addSubview(contentLbl);
}

std::shared_ptr<ITUserCommentTableViewCell> ITUserCommentTableViewCell::cellWithTableView(ITBaseTableView& tableView) {
  auto cell = std::dynamic_pointer_cast<ITUserCommentTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITUserCommentTableViewCell>();
}

void ITUserCommentTableViewCell::setModel(const ITCommentModel& comment) {
  const double W = core::screenWidth();
  appointments::CommentCell::setModel(comment);
  contentLbl->setText(comment.content);
  // The row grows by what the text needs beyond the label's own height.
  const double needed = std::min(contentLbl->sizeThatFits({W - 55, kMaxContentHeight}).height, kMaxContentHeight);
  // Empty content keeps the base height. A measured need of 62 gives an extra of 62 − 20 = 42, so
  // the label is 62 high and the row 90 + 42 = 132; the measure is capped at kMaxContentHeight
  // first.
  const double extra = comment.content.empty() ? 0 : std::max(0.0, needed - kContentHeight);
  contentLbl->setFrame(Rect(45, kContentTop, W - 55, kContentHeight + extra));
  setFrame(Rect(0, 0, W, kHeight + extra));
}

std::shared_ptr<ITUserCommentViewController> ITUserCommentViewController::initWithUser(const ITUser& user) {
  auto page = std::make_shared<ITUserCommentViewController>();
  page->user = user;
  page->userId = user.userId;
  return page;
}

ITUserCommentViewController::ITUserCommentViewController() { setTitle("个人评价"); }

std::shared_ptr<plat::View> ITUserCommentViewController::makeHeadView(double W) {
  auto head = plat::makeView<plat::View>("headView", Rect(0, 0, W, 80));
  inviteNumberView = plat::makeView<plat::View>("inviteNumberView", Rect(10, 8, W - 20, 24));
  // The grade is added only when gradeView returns a view.
  if (auto grade = ITgradedView::gradeView(user.userScore, true)) inviteNumberView->addSubview(grade);
  // Each count label takes a third of W − 20, starting at 10, so with W 375 the three start at 10,
  // 128.33 and 246.67.
  auto count = [&](const char* name, double x, const char* caption, const std::string& value) {
    auto label = core::makeLabel(name, Rect(x, 44, (W - 20) / 3, 24), head.get());
    label->setText(countText(caption, value));
    return label;
  };
  invteAppointmentLbl = count("invteAppointmentLbl", 10, "赴约:", user.KAACount);
  invitationLbl = count("invitationLbl", 10 + (W - 20) / 3, "邀约:", user.inviteCount);
  inviteMissLbl = count("inviteMissLbl", 10 + 2 * (W - 20) / 3, "爽约:", user.failsCount);
  head->addSubview(inviteNumberView);
  return head;
}

std::shared_ptr<plat::TableViewCell> ITUserCommentViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                        plat::IndexPath path) {
  auto cell = ITUserCommentTableViewCell::cellWithTableView(table);
  if (const auto* comment = table.index<ITCommentModel>(path)) cell->setModel(*comment);
  return cell;
}

double ITUserCommentViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // The height comes from a fully bound cell, so every height query dequeues a cell and binds it
  // just as the row itself would.
  return cellForRowAtIndexPath(table, path)->frame().height();
}
