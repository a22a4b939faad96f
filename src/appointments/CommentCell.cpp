/*
 * Builds a row showing one evaluation. The constructor lays out the portrait, the name, a
 * right-aligned day and a holder for the stars once, sized to the screen width. setModel refills
 * them each time the row shows an evaluation. The caller sets the holder's top, so one row type
 * can put the stars at different depths.
 */
#include "appointments/CommentCell.h"

#include <vector>

#include "appointments/ITgradedView.h"
#include "core/ITTimeUtil.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace appointments {

CommentCell::CommentCell(const char* reuseIdentifier, double height, double scoreTop)
    : plat::TableViewCell(plat::TableViewCellStyle::Default, reuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  // Widths follow the screen. On a 375-wide screen the name runs 215 points from x 58, and the day
  // takes the last 90 points from x 275, leaving a 10-point right margin.
  const double W = plat::Screen::current().bounds().width();
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 10, 40, 40));
  userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(58, 10, W - 160, 20));
  timeLbl = plat::makeView<plat::Label>("timeLbl", Rect(W - 100, 10, 90, 20));
  timeLbl->setFont(plat::Font::system(12));
  timeLbl->setTextAlignment(plat::TextAlignment::Right);
  scroeView = plat::makeView<plat::View>("scroeView", Rect(58, scoreTop, 150, 24));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{userImageView, userNameLbl, timeLbl, scroeView}) {
    contentView().addSubview(v);
  }
  setFrame(Rect(0, 0, W, height));
}

void CommentCell::setModel(const ITCommentModel& comment) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(comment.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);
  userNameLbl->setText(comment.fromUser.userName);
  // A reused row drops the stars of the evaluation it showed before.
  scroeView->removeAllSubviews();
  if (auto grade = ITgradedView::gradeView(comment.score, true)) scroeView->addSubview(grade);
  // An empty time leaves the day blank and is never handed to the formatter.
  timeLbl->setText(comment.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(comment.time));
}

}  // namespace appointments
