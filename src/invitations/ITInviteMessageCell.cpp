/*
 * Builds and fills the message row. Both factories reuse a queued row by its reuse identifier or
 * make a new one; the list's factory also fills it from the table's entry, while the previews'
 * factory leaves filling to setTableViewModel. Both setters reset the frames to the fixed layout
 * first, then share setupdateWith for portrait, name, day and reply count, and differ only in how
 * the text is laid out. setupdateWith keeps the message so that a portrait tap can report its
 * author.
 */
#include "invitations/ITInviteMessageCell.h"

#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITViewKit.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextMetrics.h"

using plat::Rect;

namespace {

// The text starts below the name row, which spans 10 to 30, and beside the 40-point portrait.
constexpr double kTextTop = 40;
constexpr double kTextHeight = 34;  // two lines of the 14-point text: the layout's own text height

}  // namespace

// The default frame is kHeight (90) high, so the reply count sits at 70, 20 points above the
// bottom.
ITInviteMessageCell::ITInviteMessageCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = core::screenWidth();
  setFrame(Rect(0, 0, W, kHeight));
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 40, 40));
  // Image views take no touches unless this is set, and the portrait tap below would never fire
  // without it.
  userImage->setUserInteractionEnabled(true);
  userName = plat::makeView<plat::Label>("userName", Rect(kPortraitWidth, 10, W - 160, 20));
  date = plat::makeView<plat::Label>("date", Rect(W - 100, 10, 90, 20));
  date->setTextAlignment(plat::TextAlignment::Right);
  date->setFont(plat::Font::system(12));
  messageContent =
      plat::makeView<plat::Label>("messageContent", Rect(kPortraitWidth, kTextTop, W - kPortraitWidth, kTextHeight));
  messageContent->setFont(plat::Font::system(14));
  messageContent->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  repliesCount = plat::makeView<plat::Label>("repliesCount", Rect(kPortraitWidth, kHeight - 20, 200, 16));
  repliesCount->setFont(plat::Font::system(12));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{userImage, userName, date, messageContent, repliesCount}) {
    contentView().addSubview(v);
  }
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  // The recognizer calls userImageTap, which reports the author of the message last set on the
  // row.
  tap->addTarget([this](plat::GestureRecognizer&) { userImageTap(); }, this);
  userImage->addGestureRecognizer(tap);
}

std::shared_ptr<ITInviteMessageCell> ITInviteMessageCell::cellWithBaseTableView(ITBaseTableView& tableView,
                                                                                plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITInviteMessageCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITInviteMessageCell>();
  // When the table has no entry at the path, a reused row keeps its earlier contents, and a new
  // row stays empty.
  if (const auto* model = tableView.index<ITCommentModel>(path)) cell->setBaseTableViewwModel(*model);
  return cell;
}

std::shared_ptr<ITInviteMessageCell> ITInviteMessageCell::cellWithTableView(plat::TableView& tableView,
                                                                            plat::IndexPath) {
  auto cell = std::dynamic_pointer_cast<ITInviteMessageCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITInviteMessageCell>();
}

void ITInviteMessageCell::setupdateWith(const ITCommentModel& model) {
  // Keeps the message so userImageTap can report its fromId after the row is reused.
  models = model;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(model.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(model.fromUser.userName);
  // An empty time leaves the day blank instead of formatting it.
  date->setText(model.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(model.time));
  // An empty count shows as 0 replies, and only the number inside the sentence is coloured red.
  const std::string count = ITStringUtil::stringIsEmpty(model.count) ? std::string("0") : model.count;
  const std::string text = "已有" + count + "人回复";
  // Falls back to the plain sentence when no coloured string comes back.
  if (auto coloured = ITStringUtil::attributeStringWith(text, count, plat::Color::rgb(255, 0, 0))) {
    repliesCount->setAttributedText(*coloured);
  } else {
    repliesCount->setText(text);
  }
}

void ITInviteMessageCell::setBaseTableViewwModel(const ITCommentModel& model) {
  // A reused row starts again from the layout's heights.
  setFrame(Rect(0, 0, core::screenWidth(), kHeight));
  messageContent->setFrame(Rect(kPortraitWidth, kTextTop, core::screenWidth() - kPortraitWidth, kTextHeight));
  setupdateWith(model);
  messageContent->setNumberOfLines(0);
  messageContent->setText(model.content);
  const double width = core::screenWidth() - kPortraitWidth;
  // An empty text is given height 0 without being measured.
  const double height = model.content.empty() ? 0 : plat::textSize(model.content, messageContent->font(), width).height;
  messageContent->setFrame(Rect(kPortraitWidth, kTextTop, width, height));
  // The row grows or shrinks by the text's difference from the two-line height. For example, text
  // measuring 51 gives 90 + 51 - 34 = 107 and puts the reply count at 87; empty text gives 56,
  // with the count at 36.
  setFrame(Rect(0, 0, core::screenWidth(), kHeight + height - kTextHeight));
  repliesCount->setFrame(Rect(kPortraitWidth, frame().height() - 20, 200, 16));
}

void ITInviteMessageCell::setTableViewModel(const ITCommentModel& model) {
  setFrame(Rect(0, 0, core::screenWidth(), kHeight));
  messageContent->setFrame(Rect(kPortraitWidth, kTextTop, core::screenWidth() - kPortraitWidth, kTextHeight));
  repliesCount->setFrame(Rect(kPortraitWidth, kHeight - 20, 200, 16));
  setupdateWith(model);
  // The previews keep the fixed 90-point row. Longer text is cut to two lines and ends with the
  // tail truncation set in the constructor.
  messageContent->setNumberOfLines(2);
  messageContent->setText(model.content);
}

void ITInviteMessageCell::userImageTap() {
  // If the delegate is already gone, the tap does nothing.
  if (auto d = delegate.lock()) d->messageTapdelegate(models.fromId);
}
