/*
 * Builds the salon list rows. The salon cell stacks a title, a speaker-seat block (bidder or empty
 * seat, price digits, auction status), a strip of attendee faces, and address, time and distance
 * lines, with a password cover over the whole row. Its height is kept in rowHeight_: reset
 * restores the defaults, setModels and setConfirmInvite take out the speaker and attendee sections
 * or replace the attendee height with the measured face strip, and layoutRow then stacks the
 * frames from those same section heights. Each binding must follow a reset, which both
 * construction and cellWithTable perform. The picture row shows a fixed image sized to half the
 * screen width.
 */
#include "salons/ITsalonTableViewCell.h"

#include <cstdlib>

#include "core/ITBaseTableView.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITToolView.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "salons/ITSelectSalonManager.h"

using plat::Rect;

namespace {

// Fixed section heights used by layoutRow; the speaker and attendee heights vary per record and
// are kept in members instead.
constexpr double kThemeHeight = 40;
constexpr double kPriceHeight = 30;
constexpr double kAddressHeight = 30;
constexpr double kTimeLineHeight = 30;

double screenWidth() { return plat::Screen::current().bounds().width(); }

// A missing or non-numeric amount counts as 0.
double amount(const std::string& text) {
  if (!ITStringUtil::isPureFloat(text) && !ITStringUtil::isPureInt(text)) return 0;
  // Reached only when the text passed the numeric check above.
  return std::strtod(text.c_str(), nullptr);
}

std::shared_ptr<plat::Button> labelButton(const char* identifier) {
  auto button = plat::makeView<plat::Button>(identifier, Rect());
  button->setTitleColor(plat::Color::rgb(102, 102, 102));
  button->setFont(plat::Font::system(13));
  // These buttons only show text; with touches off, a tap falls through to the row.
  button->setUserInteractionEnabled(false);
  return button;
}

std::shared_ptr<plat::Label> label(const char* identifier, double size) {
  auto l = plat::makeView<plat::Label>(identifier, Rect());
  l->setFont(plat::Font::system(size));
  return l;
}

}  // namespace

ITsalonTableViewCell::ITsalonTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  const double W = screenWidth();
  auto& content = contentView();
  // Subviews start with empty frames; the reset at the end of construction runs layoutRow, which
  // gives them their frames.
  inviteTitieLabel = label("salonThemeLbl", 16);

  keynoteSpeakerView = plat::makeView<plat::View>("keynoteSpeakerView", Rect());
  // The empty-seat view and the bidder view share the same corner, and setModels shows exactly one
  // of them.
  emptyThespeakerView = plat::makeView<plat::View>("emptyThespeakerView", Rect(10, 10, 60, 60));
  auto emptySeat = std::make_shared<plat::ImageView>(Rect(0, 0, 60, 60));
  emptySeat->setImage(plat::Image::named("icon_user_man"));
  emptyThespeakerView->addSubview(emptySeat);
  ThespeakerView = plat::makeView<plat::View>("ThespeakerView", Rect(10, 10, 60, 70));
  userImageView = plat::makeView<plat::View>("userImageView", Rect(0, 0, 50, 50));
  user_ImageView = plat::makeView<plat::ImageView>("speakerPortrait", Rect(0, 0, 50, 50));
  userImageView->addSubview(user_ImageView);
  userNameLabel = label("speakerNameLbl", 12);
  userNameLabel->setFrame(Rect(0, 52, 60, 18));
  ThespeakerView->addSubview(userImageView);
  ThespeakerView->addSubview(userNameLabel);
  keynotespeakerLabel = label("keynotespeakerLbl", 12);
  keynotespeakerLabel->setText("主讲人");
  keynotespeakerLabel->setFrame(Rect(80, 10, 60, 60));
  // The width stays 0 until setModels measures the price digits.
  priceView = plat::makeView<plat::View>("priceView", Rect(150, 10, 0, kPriceHeight));
  // The auction and ended status views share one frame, and setModels shows exactly one of them.
  statusAucationView = plat::makeView<plat::View>("statusAucationView", Rect(150, 50, 100, 24));
  statusImageView = plat::makeView<plat::ImageView>("statusImageView", Rect(0, 2, 20, 20));
  statusLabel = label("statusLbl", 12);
  statusLabel->setFrame(Rect(24, 0, 76, 24));
  statusAucationView->addSubview(statusImageView);
  statusAucationView->addSubview(statusLabel);
  statusAucationEndView = plat::makeView<plat::View>("statusAucationEndView", Rect(150, 50, 100, 24));
  statusEndLabel = label("statusEndLbl", 12);
  statusEndLabel->setFrame(Rect(0, 0, 100, 24));
  statusAucationEndView->addSubview(statusEndLabel);
  for (const auto& part :
       {emptyThespeakerView, ThespeakerView, std::static_pointer_cast<plat::View>(keynotespeakerLabel), priceView,
        statusAucationView, statusAucationEndView}) {
    keynoteSpeakerView->addSubview(part);
  }

  inviteContentView = plat::makeView<plat::View>("inviteContentView", Rect());
  inviteCountContentView = plat::makeView<plat::View>("inviteCountContentView", Rect(0, 0, W, kCountLineHeight));
  inviteCountLabel = label("inviteCountLbl", 13);
  inviteCountLabel->setFrame(Rect(10, 0, W - 20, kCountLineHeight));
  inviteCountContentView->addSubview(inviteCountLabel);
  inviteCountView = plat::makeView<plat::View>("inviteCountView", Rect(0, kCountLineHeight, W, 0));
  inviteContentView->addSubview(inviteCountContentView);
  inviteContentView->addSubview(inviteCountView);
  addressTopLineView = plat::makeView<plat::View>("addressTopLineView", Rect());
  addressTopLineView->setBackgroundColor(plat::Color::rgb(230, 230, 230));
  addressButtonLabel = labelButton("salonAddressBtn");
  timeButtonLabel = labelButton("salonTimeBtn");
  distanceButtonLabel = labelButton("salonDistanceBtn");

  passWordcoverView = plat::makeView<plat::View>("passWordcoverView", Rect());
  passWordcoverView->setBackgroundColor(plat::Color::rgb(50, 50, 50, 0.9));
  passwordCover = plat::makeView<plat::Button>("passwordCover", Rect());
  passwordCover->setTitle(std::string("密码沙龙，点击输入密码"));
  // Tapping the cover asks the delegate for the password of this row's salon.
  passwordCover->addTarget([this](plat::Control&) { enterThepassword(); }, plat::kControlEventTouchUpInside, this);
  passWordcoverView->addSubview(passwordCover);

  for (const auto& part :
       {std::static_pointer_cast<plat::View>(inviteTitieLabel), keynoteSpeakerView, inviteContentView,
        addressTopLineView, std::static_pointer_cast<plat::View>(addressButtonLabel),
        std::static_pointer_cast<plat::View>(timeButtonLabel),
        std::static_pointer_cast<plat::View>(distanceButtonLabel), passWordcoverView}) {
    // The cover is added last, so it lies above every other part of the row.
    content.addSubview(part);
  }
  reset();
}

std::shared_ptr<ITsalonTableViewCell> ITsalonTableViewCell::cellWithTable(ITBaseTableView& tableView) {
  auto cell = std::dynamic_pointer_cast<ITsalonTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  // A new cell has already been reset by its constructor. Only a reused cell needs the reset
  // below, which clears the previous salon's price digits and faces and restores the default
  // heights.
  if (!cell) return std::make_shared<ITsalonTableViewCell>();
  cell->reset();
  return cell;
}

std::shared_ptr<ITsalonTableViewCell> ITsalonTableViewCell::cellWithTableView(ITBaseTableView& tableView,
                                                                              plat::IndexPath path) {
  auto cell = cellWithTable(tableView);
  cell->indexPath = path;
  // With no record at the path, the cell stays blank at its default height.
  if (const auto* record = tableView.index<ITMyInviteInfo>(path)) cell->setModels(*record);
  return cell;
}

std::shared_ptr<ITsalonTableViewCell> ITsalonTableViewCell::cellWithsetmodel(ITBaseTableView& tableView,
                                                                             plat::IndexPath path) {
  // Binds no record: the caller must call setModels, or the row keeps its reset defaults.
  auto cell = cellWithTable(tableView);
  cell->indexPath = path;
  return cell;
}

void ITsalonTableViewCell::reset() {
  // These defaults are what setModels and setConfirmInvite subtract from; binding without a reset
  // would leave the speaker block at 0 height even when the next salon allows bidding.
  rowHeight_ = kHeight;
  layoutkeynoteSpeakerConstraint = kSpeakerHeight;
  layoutInviteCountView = kInviteHeight;
  layoutPriceViewConstraint = 0;
  inviteCountView->removeAllSubviews();
  priceView->removeAllSubviews();
  keynoteSpeakerView->setHidden(false);
  statusImageView->stopAnimating();
  layoutRow();
}

double ITsalonTableViewCell::height() const { return rowHeight_; }

void ITsalonTableViewCell::setModels(const ITMyInviteInfo& record) {
  models = record;
  inviteId = record.inviteID;
  inviteTitieLabel->setText(record.inviteTitie);

  if (!record.allowBidding) {
    keynoteSpeakerView->setHidden(true);
    // Removing the speaker section shortens the row by its current height and zeroes it, so
    // layoutRow places the attendees directly under the title.
    rowHeight_ -= layoutkeynoteSpeakerConstraint;
    layoutkeynoteSpeakerConstraint = 0;
  } else {
    keynoteSpeakerView->setHidden(false);
  }

  // Half the 50-point frame height, 25, rounds the portrait into a circle.
  user_ImageView->layer().setCornerRadius(userImageView->frame().height() / 2);
  user_ImageView->setClipsToBounds(true);
  keynotespeakerLabel->setNumberOfLines(3);
  // Nobody has bid while the publisher holds the seat at 0: the seat is free.
  const double price = amount(record.bidPrice);
  // Example: bidPrice "0" with the publisher as bidder shows the empty-seat icon, while a price of
  // "0" with another bidder still shows that bidder.
  const bool freeSeat = price == 0 && record.bidUser.userId == record.user.userId;
  emptyThespeakerView->setHidden(!freeSeat);
  ThespeakerView->setHidden(freeSeat);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(record.bidUser.portrait, 1),
                                plat::Image::named("icon_user_man"), user_ImageView);
  userNameLabel->setText(record.bidUser.userName);

  const std::string attendees = record.KAACount + "人";
  // With 3 attendees of 10 this reads "3人/10人", and the "3人" part is drawn grey; the plain text is
  // used when no attributed string comes back.
  const std::string count = attendees + "/" + record.inviteCount + "人";
  if (auto coloured = ITStringUtil::attributeStringWith(count, attendees, plat::Color::rgb(191, 191, 191))) {
    inviteCountLabel->setAttributedText(*coloured);
  } else {
    inviteCountLabel->setText(count);
  }
  addressButtonLabel->setTitle("  " + record.seller.sellerAddress);
  const auto start = ITTimeUtil::strToDateWithstr(record.startTime);
  // A start time that cannot be parsed leaves only the two spaces, "~" and the end time.
  timeButtonLabel->setTitle("  " + (start ? ITTimeUtil::dateToStr_v3(*start) : std::string()) + "~" +
                            ITTimeUtil::dateToHHmm(record.endTime));
  // A salon listed without the user's position (my salons) has no distance: it shows none rather than "0米".
  const bool knownDistance = !ITStringUtil::stringIsEmpty(record.distance);
  distanceButtonLabel->setHidden(!knownDistance);
  distanceButtonLabel->setTitle(knownDistance ? "  " + ITStringUtil::setBtndistance(record.distance) : std::string());

  // The cover is shown only when isCovered holds for the signed-in user.
  passWordcoverView->setHidden(!isCovered(record, ITCommonUtil::getUserId()));
  setConfirmInvite(record.appointmentUserList);

  std::optional<plat::Color> boxes;
  // Any status other than exactly "Auction" counts as ended.
  const bool auction = record.auctionStatus == "Auction";
  statusAucationView->setHidden(!auction);
  statusAucationEndView->setHidden(auction);
  if (auction) {
    statusLabel->setText("竞拍中");
    ITToolView::setupImageView(
        *statusImageView, {plat::Image::named("status_auctioning_one"), plat::Image::named("status_auctioning_two")}, 1,
        0);
  } else {
    statusImageView->stopAnimating();
    statusEndLabel->setText("竞拍结束");
    // Only ended auctions draw the price digits with blue boxes; during bidding, boxes stays
    // empty.
    boxes = plat::Color::rgb(0, 139, 246);
  }
  priceView->removeAllSubviews();
  if (auto digits =
          ITToolView::numbertoPriceLabelViewWithnumber(price, static_cast<int>(kPriceHeight), boxes, 0, true, false)) {
    priceView->addSubview(digits);
    // The price view takes the measured width of the digits; if none come back, it keeps the 0 set
    // by reset.
    layoutPriceViewConstraint = digits->frame().width();
  }
  layoutRow();
}

void ITsalonTableViewCell::setConfirmInvite(const std::vector<ITUser>& attendees) {
  inviteCountView->removeAllSubviews();
  // The current attendee height is taken out first, so the row height stays right whether the
  // strip is replaced or dropped.
  rowHeight_ -= layoutInviteCountView;
  // With no attendees, the section, its count line and the separator above the address are hidden
  // and take no height.
  if (attendees.empty()) {
    layoutInviteCountView = 0;
    inviteContentView->setHidden(true);
    inviteCountView->setHidden(true);
    addressTopLineView->setHidden(true);
    return;
  }
  std::vector<ITImage> faces;
  for (const auto& user : attendees) {
    ITImage face;
    face.imageName = user.portrait;
    face.imageId = user.userName;
    faces.push_back(std::move(face));
  }
  auto strip = ITToolView::setupsalonImageView(faces, kFaceColumns, kFaceMargin, true);
  inviteCountView->addSubview(strip);
  // Example: a strip 60 high makes this section 60 + kCountLineHeight, which replaces the
  // kInviteHeight default removed above.
  layoutInviteCountView = strip->frame().height() + kCountLineHeight;
  rowHeight_ += layoutInviteCountView;
  inviteContentView->setHidden(false);
  inviteCountView->setHidden(false);
  addressTopLineView->setHidden(false);
}

void ITsalonTableViewCell::layoutRow() {
  const double W = screenWidth();
  double y = 0;
  inviteTitieLabel->setFrame(Rect(10, y, W - 20, kThemeHeight));
  y += kThemeHeight;
  keynoteSpeakerView->setFrame(Rect(0, y, W, layoutkeynoteSpeakerConstraint));
  priceView->setFrame(Rect(150, 10, layoutPriceViewConstraint, kPriceHeight));
  y += layoutkeynoteSpeakerConstraint;
  inviteContentView->setFrame(Rect(0, y, W, layoutInviteCountView));
  inviteCountView->setFrame(
      Rect(0, kCountLineHeight, W, layoutInviteCountView > 0 ? layoutInviteCountView - kCountLineHeight : 0));
  y += layoutInviteCountView;
  // The one-point separator shares the address row's top edge.
  addressTopLineView->setFrame(Rect(10, y, W - 20, 1));
  addressButtonLabel->setFrame(Rect(0, y, W, kAddressHeight));
  y += kAddressHeight;
  // Time takes 70% of the width and distance takes the remaining 30% on the same line.
  timeButtonLabel->setFrame(Rect(0, y, W * 0.7, kTimeLineHeight));
  distanceButtonLabel->setFrame(Rect(W * 0.7, y, W * 0.3, kTimeLineHeight));
  // The cell and its cover use rowHeight_, not the stacked y, so both depend on the section
  // heights being updated together.
  setFrame(Rect(0, 0, W, rowHeight_));
  passWordcoverView->setFrame(Rect(0, 0, W, rowHeight_));
  passwordCover->setFrame(Rect(0, 0, W, rowHeight_));
}

void ITsalonTableViewCell::enterThepassword() {
  plat::log("ITsalonTableViewCell", "输入口令");
  // Nothing happens if the delegate is gone; otherwise it gets the salon id and this row's path.
  if (auto owner = delegate.lock()) owner->enterThepasswordWithinviteId(models.inviteID, indexPath);
}

std::optional<ITMyInviteInfo> ITsalonTableViewCell::reloadSalon(ITBaseTableView& tableView,
                                                                const std::string& inviteId) {
  const auto* rows = tableView.rows<ITMyInviteInfo>();
  // No rows, an empty id or an unmatched id returns nothing and reloads nothing.
  if (!rows || inviteId.empty()) return std::nullopt;
  for (size_t row = 0; row < rows->size(); ++row) {
    if ((*rows)[row].inviteID != inviteId) continue;
    // Only the first matching row is reloaded, at that row in section 0; the record is copied
    // before the reload and returned.
    ITMyInviteInfo record = (*rows)[row];
    tableView.reloadRows({plat::IndexPath{0, static_cast<int>(row)}}, plat::TableViewRowAnimation::None);
    return record;
  }
  return std::nullopt;
}

bool ITsalonTableViewCell::isCovered(const ITMyInviteInfo& record, const std::string& userId) {
  // Salons without a password are never covered.
  if (!record.isPassword) return false;
  // The publisher chose the password: once another user holds the seat, his own salon must not lock him out (my
  // salons has no way to unlock).
  if (!userId.empty() && (record.bidUser.userId == userId || record.user.userId == userId)) return false;
  // A user already in the attendee list sees the salon uncovered.
  for (const auto& joined : record.appointmentUserList) {
    if (joined.userId == userId) return false;
  }
  // Otherwise the cover stays until ITSelectSalonManager reports this salon unlocked for this
  // user.
  return !ITSelectSalonManager::isUnlocked(record.inviteID, userId);
}

// --- the picture row

ITAdvertisingTableViewCell::ITAdvertisingTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  advertisingImageView = plat::makeView<plat::ImageView>("advertisingImageView", Rect());
  // The frame is set only when a record is bound.
  contentView().addSubview(advertisingImageView);
}

std::shared_ptr<ITAdvertisingTableViewCell> ITAdvertisingTableViewCell::cellWithTable(ITBaseTableView& tableView) {
  auto cell = std::dynamic_pointer_cast<ITAdvertisingTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITAdvertisingTableViewCell>();
}

std::shared_ptr<ITAdvertisingTableViewCell> ITAdvertisingTableViewCell::cellWithTableView(ITBaseTableView& tableView,
                                                                                          plat::IndexPath path) {
  auto cell = cellWithTable(tableView);
  if (const auto* record = tableView.index<ITMyInviteInfo>(path)) cell->setModels(*record);
  return cell;
}

void ITAdvertisingTableViewCell::setModels(const ITMyInviteInfo& record) {
  models = record;
  const double W = screenWidth();
  advertisingImageView->setImage(plat::Image::named("advertising_salon_image"));
  // Every record gets the same bundled picture. On a 375-wide screen the picture is 187.5 high at
  // y 4, and the row is 195.5, leaving 4 points above and below.
  advertisingImageView->setFrame(Rect(0, 4, W, W / 2));
  setFrame(Rect(0, 0, W, W / 2 + 8));
}

// The height reads the frame, so it matches the picture only after setModels.
double ITAdvertisingTableViewCell::height() const { return frame().height(); }
