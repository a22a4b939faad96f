#include "salons/ITSalonCommentViewController.h"

#include <vector>

#include "appointments/ITgradedView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITViewUtil.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

double screenWidth() { return plat::Screen::current().bounds().width(); }

// An empty count reads 0.
std::string shown(const std::string& value) {
  const std::string text = ITStringUtil::stringCleanBlank(value);
  return text.empty() ? "0" : text;
}

}  // namespace

ITSalonCommentTableViewCell::ITSalonCommentTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = screenWidth();
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 10, 40, 40));
  userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(58, 10, W - 160, 20));
  timeLbl = plat::makeView<plat::Label>("timeLbl", Rect(W - 100, 10, 90, 20));
  timeLbl->setFont(plat::Font::system(12));
  timeLbl->setTextAlignment(plat::TextAlignment::Right);
  scroeView = plat::makeView<plat::View>("scroeView", Rect(58, 40, 150, 24));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{userImageView, userNameLbl, timeLbl, scroeView})
    contentView().addSubview(v);
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITSalonCommentTableViewCell> ITSalonCommentTableViewCell::cellWithTableView(ITBaseTableView& tableView,
                                                                                            plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITSalonCommentTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITSalonCommentTableViewCell>();
  if (const auto* comment = tableView.index<ITCommentModel>(path)) cell->setModel(*comment);
  return cell;
}

void ITSalonCommentTableViewCell::setModel(const ITCommentModel& comment) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(comment.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);
  userNameLbl->setText(comment.fromUser.userName);
  // A reused row drops the stars of the evaluation it showed before.
  for (const auto& stars : std::vector<std::shared_ptr<plat::View>>(scroeView->subviews()))
    stars->removeFromSuperview();
  if (auto grade = ITgradedView::gradeView(comment.score, true)) scroeView->addSubview(grade);
  timeLbl->setText(comment.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(comment.time));
}

std::shared_ptr<ITSalonCommentViewController> ITSalonCommentViewController::initWithUser(const ITUser& user) {
  auto page = std::make_shared<ITSalonCommentViewController>();
  page->setTitle("主讲人评分");
  page->user = user;
  page->userId = user.userId;
  return page;
}

void ITSalonCommentViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITSalonCommentViewController>();
  const double W = view()->bounds().width();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setBackgroundColor(plat::Color::rgb(246, 246, 247));
  view()->addSubview(tableView);

  headView = plat::makeView<plat::View>("headView", Rect(0, 0, W, 0));
  salonView = plat::makeView<plat::View>("salonView", Rect(10, 8, W - 20, 24));
  if (auto grade = ITgradedView::gradeView(shown(user.salonScore), true)) salonView->addSubview(grade);
  headView->addSubview(salonView);
  labelView = plat::makeView<plat::View>("labelView", Rect(10, 38, W - 20, 0));
  headView->addSubview(labelView);
  const std::vector<std::string> counts = {
      "主讲" + shown(user.salonCount) + "次", "爽约" + shown(user.salonFailsCount) + "次",
      "参与" + shown(user.salonAttendCount) + "次", "迟到" + shown(user.salonLateCount) + "次",
      "早退" + shown(user.leaveEarlyCount) + "次"};
  salonLabelHeight = ITViewUtil::createLabelsByStrings(counts, *labelView);
  salonViewHeightConstraint = salonLabelHeight + 38;
  labelView->setFrame(Rect(10, 38, W - 20, salonLabelHeight));
  headView->setFrame(Rect(0, 0, W, salonViewHeightConstraint));
  tableView->setTableHeaderView(headView);

  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_user_comment_emtpy");
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITCommentResp>::make(self(), tableView, emptyAndErrorView_);
  pager->request = [this](int page) {
    return [userId = userId, page] {
      return ITInviteMessageService::CommentWithparentId(userId, "SALON", kPageSize, page, "desc");
    };
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITSalonCommentViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                         plat::IndexPath path) {
  return ITSalonCommentTableViewCell::cellWithTableView(table, path);
}
