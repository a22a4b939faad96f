/*
 * Lays out one evaluation row and sizes it to its text. The constructor places the portrait, name,
 * day, a star container and the text label in the content view, with the text's height left at
 * zero. cellWithBaseTableView reuses or creates a row and fills it from the table's model at the
 * index path. setBaseTableViewwModel loads the portrait, sets the texts and stars, then measures
 * the text and stores the height that rowHeight returns. prepareForReuse empties the star
 * container so a reused row does not stack its old stars under the new ones.
 */
#include "places/ITMerchantCell.h"

#include "core/ITBaseTableView.h"
#include "core/ITTimeUtil.h"
#include "net/ITHttpImage.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

// Uses the class's own reuse identifier and a line count of 0.
ITMerchantCell::ITMerchantCell() : ITMerchantCell(kReuseIdentifier, 0) {}

ITMerchantCell::ITMerchantCell(const char* reuseIdentifier, int contentLines)
    : plat::TableViewCell(plat::TableViewCellStyle::Default, reuseIdentifier), contentLines_(contentLines) {
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 8, 40, 40));
  userName = plat::makeView<plat::Label>("userName", Rect(kPortraitWidth, 6, 150, 20));
  time = plat::makeView<plat::Label>("time", Rect(270, 6, 95, 20));
  time->setFont(plat::Font::system(12));
  commentView = plat::makeView<plat::View>("commentView", Rect(kPortraitWidth, 30, 120, 14));
  // The text starts at y 50 (kFixedHeight less 6) with zero height; filling the row sets its real
  // height.
  Content = plat::makeView<plat::Label>("Content", Rect(kPortraitWidth, kFixedHeight - 6, 300, 0));
  Content->setFont(plat::Font::system(13));
  Content->setNumberOfLines(contentLines);
  Content->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  for (const auto& view :
       {std::static_pointer_cast<plat::View>(userImage), std::static_pointer_cast<plat::View>(userName),
        std::static_pointer_cast<plat::View>(time), commentView, std::static_pointer_cast<plat::View>(Content)}) {
    contentView().addSubview(view);
  }
}

std::shared_ptr<ITMerchantCell> ITMerchantCell::cellWithBaseTableView(ITBaseTableView& tableView,
                                                                      plat::IndexPath path) {
  // The cast gives null when nothing was dequeued or the dequeued cell is of another class, and a
  // new row is made instead.
  auto cell = std::dynamic_pointer_cast<ITMerchantCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITMerchantCell>();
  // With no ITCommentModel at the path the row is returned unfilled, so a reused row keeps its
  // last content and height.
  if (const auto* model = tableView.index<ITCommentModel>(path)) cell->setBaseTableViewwModel(*model);
  return cell;
}

void ITMerchantCell::prepareForReuse() {
  plat::TableViewCell::prepareForReuse();
  commentView->removeAllSubviews();
}

void ITMerchantCell::setBaseTableViewwModel(const ITCommentModel& model) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(model.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(model.fromUser.userName);
  // An empty time leaves the day blank instead of formatting it.
  time->setText(model.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(model.time));
  ITScoreStarsView::fill(*commentView, model.score, false);
  Content->setText(model.content);
  const double width = plat::Screen::current().size().width - kPortraitWidth;
  double height = 0;
  // The 10000 cap leaves only the width to limit the text. Example: a 375-wide screen gives a
  // width of 315, and a measured height of 40 makes the row 96. Empty text keeps the row at 56.
  if (!model.content.empty()) height = Content->sizeThatFits(plat::Size{width, 10000}).height;
  Content->setFrame(Rect(kPortraitWidth, kFixedHeight - 6, width - 10, height));
  rowHeight_ = kFixedHeight + height;
}
