#include "appointments/ITUserCommentViewController.h"

#include <algorithm>

#include "appointments/ITgradedView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITViewKit.h"
#include "invitations/ITInviteMessageService.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr double kContentTop = 60;
constexpr double kMaxContentHeight = 1000;

double screenWidth() { return plat::Screen::current().bounds().width(); }

std::string countText(const char* caption, const std::string& count) {
  const std::string shown = ITStringUtil::stringCleanBlank(count);
  return std::string(caption) + (shown.empty() ? "0" : shown) + "次";
}

}  // namespace

ITUserCommentTableViewCell::ITUserCommentTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = screenWidth();
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 10, 40, 40));
  userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(58, 10, W - 160, 20));
  timeLbl = plat::makeView<plat::Label>("timeLbl", Rect(W - 100, 10, 90, 20));
  timeLbl->setFont(plat::Font::system(12));
  timeLbl->setTextAlignment(plat::TextAlignment::Right);
  scroeView = plat::makeView<plat::View>("scroeView", Rect(58, 32, 150, 24));
  contentLbl = plat::makeView<plat::Label>("contentLbl", Rect(45, kContentTop, W - 55, kContentHeight));
  contentLbl->setFont(plat::Font::system(16));
  contentLbl->setNumberOfLines(0);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{userImageView, userNameLbl, timeLbl, scroeView, contentLbl}) {
    contentView().addSubview(v);
  }
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITUserCommentTableViewCell> ITUserCommentTableViewCell::cellWithTableView(ITBaseTableView& tableView) {
  auto cell = std::dynamic_pointer_cast<ITUserCommentTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITUserCommentTableViewCell>();
}

void ITUserCommentTableViewCell::setModel(const ITCommentModel& comment) {
  const double W = screenWidth();
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(comment.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);
  userNameLbl->setText(comment.fromUser.userName);
  for (const auto& stars : std::vector<std::shared_ptr<plat::View>>(scroeView->subviews()))
    stars->removeFromSuperview();
  if (auto grade = ITgradedView::gradeView(comment.score, true)) scroeView->addSubview(grade);
  timeLbl->setText(comment.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(comment.time));
  contentLbl->setText(comment.content);
  // The row grows by what the text needs beyond the label's own height.
  const double needed = std::min(contentLbl->sizeThatFits({W - 55, kMaxContentHeight}).height, kMaxContentHeight);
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

void ITUserCommentViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITUserCommentViewController>();
  const double W = view()->bounds().width();
  tableView = plat::makeView<ITBaseMJTableView>("tableView", view()->bounds());
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setBackgroundColor(plat::Color::rgb(246, 246, 247));
  view()->addSubview(tableView);
  headView = plat::makeView<plat::View>("headView", Rect(0, 0, W, 80));
  inviteNumberView = plat::makeView<plat::View>("inviteNumberView", Rect(10, 8, W - 20, 24));
  if (auto grade = ITgradedView::gradeView(user.userScore, true)) inviteNumberView->addSubview(grade);
  auto count = [&](const char* name, double x, const char* caption, const std::string& value) {
    auto label = core::makeLabel(name, Rect(x, 44, (W - 20) / 3, 24), headView.get());
    label->setText(countText(caption, value));
    return label;
  };
  invteAppointmentLbl = count("invteAppointmentLbl", 10, "赴约:", user.KAACount);
  invitationLbl = count("invitationLbl", 10 + (W - 20) / 3, "邀约:", user.inviteCount);
  inviteMissLbl = count("inviteMissLbl", 10 + 2 * (W - 20) / 3, "爽约:", user.failsCount);
  headView->addSubview(inviteNumberView);
  tableView->setTableHeaderView(headView);
  emptyAndErrorView_ =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_info_tooltip"), "tips_user_comment_emtpy");
  emptyAndErrorView_->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView_);
  pager = core::ListPager<ITCommentResp>::make(self(), tableView, emptyAndErrorView_);
  pager->request = [this](int page) {
    return [userId = userId, page] {
      return ITInviteMessageService::CommentWithparentId(userId, "USER", kPageSize, page, "desc");
    };
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITUserCommentViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                        plat::IndexPath path) {
  auto cell = ITUserCommentTableViewCell::cellWithTableView(table);
  if (const auto* comment = table.index<ITCommentModel>(path)) cell->setModel(*comment);
  return cell;
}

double ITUserCommentViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  return cellForRowAtIndexPath(table, path)->frame().height();
}
