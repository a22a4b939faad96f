/*
 * Builds the speaker salon's table: the table picture, a speaker block (a round portrait over a
 * hidden name-and-price panel) and ten seats, all inside contentView. layoutSubviews centres the
 * table and puts the seats and the speaker on one circle. setupWithinviteinfo fills the speaker
 * from the bid and the seats from the appointment list. Taps on either go through tapped, which
 * turns an empty user id into no user for the delegate.
 */
#include "salons/ITRoundnessView.h"

#include "core/ITToolView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr const char* kSpeakerPlaceholder = "icon_user_man";

}  // namespace

ITRoundnessView::ITRoundnessView(const Rect& frame) : plat::View(frame) {
  contentView = plat::makeView<plat::View>("contentView", bounds());
  bj_imageView = plat::makeView<plat::ImageView>("bj_imageView", Rect());
  bj_imageView->setImage(salons::roundTablePicture());
  contentView->addSubview(bj_imageView);
  // The speaker block is 120 by 90: a 40-wide portrait centred at x 40, and below it, from y 42,
  // the 18-high name row and the 30-high price row.
  keynotespeakerView = plat::makeView<plat::View>("keynotespeakerView", Rect(0, 0, 120, 90));
  keynotespeakerImageView = plat::makeView<ITBaseImageView>("keynotespeakerImageView", Rect(40, 0, 40, 40));
  // Radius 20 on a 40 by 40 view, with clipping, makes the portrait a circle.
  keynotespeakerImageView->layer().setCornerRadius(20);
  keynotespeakerImageView->setClipsToBounds(true);
  keynotespeakerImageView->setUserInteractionEnabled(true);
  auto speakerTap = std::make_shared<plat::TapGestureRecognizer>();
  // The lambda reads keynotespeaker when the tap happens, so it reports whoever
  // setupWithinviteinfo stored last, or an empty id before any call.
  speakerTap->addTarget([this](plat::GestureRecognizer&) { tapped(keynotespeaker); }, this);
  keynotespeakerImageView->addGestureRecognizer(speakerTap);
  keynotespeakerContentView = plat::makeView<plat::View>("keynotespeakerContentView", Rect(0, 42, 120, 48));
  keynotespeakerNameLabel = plat::makeView<plat::Label>("keynotespeakerNameLabel", Rect(0, 0, 120, 18));
  keynotespeakerNameLabel->setTextAlignment(plat::TextAlignment::Center);
  keynotespeakerPriceView = plat::makeView<plat::View>("keynotespeakerPriceView", Rect(0, 18, 120, 30));
  keynotespeakerContentView->addSubview(keynotespeakerNameLabel);
  keynotespeakerContentView->addSubview(keynotespeakerPriceView);
  // The name and price stay hidden until a bid is shown.
  keynotespeakerContentView->setHidden(true);
  keynotespeakerView->addSubview(keynotespeakerImageView);
  keynotespeakerView->addSubview(keynotespeakerContentView);
  contentView->addSubview(keynotespeakerView);
  seats_ = salons::addSeats(*contentView, kSeats, [this](const std::string& userId) { tapped(userId); });
  addSubview(contentView);
}

std::shared_ptr<ITRoundnessView> ITRoundnessView::roundnessView() {
  const double W = plat::Screen::current().bounds().width();
  return plat::makeView<ITRoundnessView>("roundnessView", Rect(0, 0, W, 300));
}

ITBaseImageView* ITRoundnessView::seat(int index) const {
  return index >= 0 && index < kSeats ? seats_[static_cast<size_t>(index)].get() : nullptr;
}

void ITRoundnessView::layoutSubviews() {
  const plat::Size table = salons::centreTable(*contentView, *bj_imageView, bounds());
  const double w = table.width, h = table.height;
  const double cx = contentView->bounds().width() / 2, cy = contentView->bounds().height() / 2;
  // y0 lowers the centre by half of how much taller than wide the table is; a table 200 wide and
  // 240 high gives y0 = cy + 20 and r = 118.
  const double y0 = cy + (h - w) / 2, r = w / 2 + 18;
  // Seat 0 up left at 45 degrees from the top, down the left side, across the bottom and up to seat 9 up right:
  // the top quarter is the speaker's.
  salons::placeSeats(seats_, plat::Point{cx, y0}, r, 315, 30);
  // The speaker is centred on the top of the same circle, at (cx, y0 - r), keeping the size of its
  // current frame.
  const auto speaker = keynotespeakerView->frame();
  keynotespeakerView->setFrame(
      Rect(cx - speaker.width() / 2, y0 - r - speaker.height() / 2, speaker.width(), speaker.height()));
}

void ITRoundnessView::setupWithinviteinfo(const ITMyInviteInfo& record) {
  // Hiding first means a record with no bid never shows the previous speaker's name and price.
  keynotespeakerContentView->setHidden(true);
  // An empty or unreadable bid price falls back to 0 because the stod exception is swallowed.
  double price = 0;
  try {
    price = std::stod(record.bidPrice);
  } catch (...) {
  }
  // There is no bid only when the price is 0 and the bid user is the salon's own user; a price of
  // 0 from anyone else still shows that speaker, with price 0.
  const bool noBid = price == 0 && record.bidUser.userId == record.user.userId;
  if (noBid) {
    // Nobody holds the seat: a tap on it opens no one's profile.
    keynotespeaker.clear();
    keynotespeakerImageView->setImage(plat::Image::named(salons::kEmptySeat));
  } else {
    keynotespeakerContentView->setHidden(false);
    // Old price labels are removed so that repeated calls do not stack them.
    keynotespeakerPriceView->removeAllSubviews();
    if (auto label = ITToolView::numbertoPriceLabelViewWithnumber(price, 30, std::nullopt, 16, true, false)) {
      keynotespeakerPriceView->addSubview(label);
    }
    salons::showPortrait(keynotespeakerImageView, record.bidUser.portrait, kSpeakerPlaceholder);
    keynotespeakerNameLabel->setText(record.bidUser.userName);
    keynotespeaker = record.bidUser.userId;
  }
  salons::seatUsers(seats_, record.appointmentUserList);
}

void ITRoundnessView::tapped(const std::string& userId) {
  // Taps that come after the delegate is gone are dropped.
  auto target = delegate.lock();
  if (!target) return;
  // An empty id, from an empty seat or from the speaker before any bid, reaches the delegate as
  // nullopt.
  target->itAppointmentUserClick(userId.empty() ? std::nullopt : std::optional<std::string>(userId));
}
