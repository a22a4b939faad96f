/*
 * Provides the speaker-rating page on top of the shared comment list controller. It asks for
 * evaluations of type SALON and fills the rows with ITSalonCommentTableViewCell at a fixed height
 * of 85. Its header is built from the user record given to initWithUser: the score view sits over
 * a wrapping block of five count labels, and the header's height follows those labels.
 */
#include "salons/ITSalonCommentViewController.h"

#include <vector>

#include "appointments/ITgradedView.h"
#include "core/ITStringUtil.h"
#include "core/ITViewUtil.h"

using plat::Rect;

namespace {

// An empty count reads 0.
std::string shown(const std::string& value) {
  // Whatever stringCleanBlank leaves empty shows as 0, so a label never reads as a bare 主讲次.
  const std::string text = ITStringUtil::stringCleanBlank(value);
  return text.empty() ? "0" : text;
}

}  // namespace

ITSalonCommentTableViewCell::ITSalonCommentTableViewCell() : appointments::CommentCell(kReuseIdentifier, kHeight, 40) {}

std::shared_ptr<ITSalonCommentTableViewCell> ITSalonCommentTableViewCell::cellWithTableView(ITBaseTableView& tableView,
                                                                                            plat::IndexPath path) {
  // A dequeued cell of another class fails the cast and is replaced by a new one.
  auto cell = std::dynamic_pointer_cast<ITSalonCommentTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITSalonCommentTableViewCell>();
  // The cell is filled only when the table holds an ITCommentModel at the path.
  if (const auto* comment = tableView.index<ITCommentModel>(path)) cell->setModel(*comment);
  return cell;
}

std::shared_ptr<ITSalonCommentViewController> ITSalonCommentViewController::initWithUser(const ITUser& user) {
  auto page = std::make_shared<ITSalonCommentViewController>();
  page->setTitle("主讲人评分");
  page->user = user;
  page->userId = user.userId;
  return page;
}

std::shared_ptr<plat::View> ITSalonCommentViewController::makeHeadView(double W) {
  // The head starts 0 high and gets its real height at the end, once the labels are laid out.
  auto head = plat::makeView<plat::View>("headView", Rect(0, 0, W, 0));
  salonView = plat::makeView<plat::View>("salonView", Rect(10, 8, W - 20, 24));
  if (auto grade = ITgradedView::gradeView(shown(user.salonScore), true)) salonView->addSubview(grade);
  head->addSubview(salonView);
  labelView = plat::makeView<plat::View>("labelView", Rect(10, 38, W - 20, 0));
  head->addSubview(labelView);
  const std::vector<std::string> counts = {
      "主讲" + shown(user.salonCount) + "次", "爽约" + shown(user.salonFailsCount) + "次",
      "参与" + shown(user.salonAttendCount) + "次", "迟到" + shown(user.salonLateCount) + "次",
      "早退" + shown(user.leaveEarlyCount) + "次"};
  // createLabelsByStrings lays the five texts into labelView and returns the height they took.
  salonLabelHeight = ITViewUtil::createLabelsByStrings(counts, *labelView);
  // The header height is the labels' height plus their top offset of 38, so labels 50 high give a
  // head 88 high.
  salonViewHeightConstraint = salonLabelHeight + 38;
  labelView->setFrame(Rect(10, 38, W - 20, salonLabelHeight));
  head->setFrame(Rect(0, 0, W, salonViewHeightConstraint));
  return head;
}

std::shared_ptr<plat::TableViewCell> ITSalonCommentViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                         plat::IndexPath path) {
  return ITSalonCommentTableViewCell::cellWithTableView(table, path);
}
