#include "salons/ITRoundnessView.h"

#include <cmath>
#include <numbers>

#include "core/ITToolView.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr const char* kEmptySeat = "salon_invite_defaultuserImage";
constexpr const char* kTakenSeat = "salon_Roundedcorners_images";
constexpr const char* kSpeakerPlaceholder = "icon_user_man";
// The table picture's size when the bundle has no picture of it.
constexpr plat::Size kTableSize{200, 160};

std::shared_ptr<const plat::Image> tablePicture() {
  if (auto picture = plat::Image::named("salon_round_table")) return picture;
  return plat::Image::filled(kTableSize, plat::Color::rgb(236, 226, 208));
}

// A seat's placeholder and portrait: the user's picture, or the placeholder alone for an empty seat.
void showPortrait(const std::shared_ptr<ITBaseImageView>& view, const std::string& portrait, const char* placeholder) {
  const std::string url = portrait.empty() ? std::string() : ITHttpImage::getImageUrlByFileName(portrait, 1);
  ITHttpImage::downloadImageUrl(url, plat::Image::named(placeholder), view);
}

}  // namespace

ITRoundnessView::ITRoundnessView(const Rect& frame) : plat::View(frame) {
  contentView = plat::makeView<plat::View>("contentView", bounds());
  bj_imageView = plat::makeView<plat::ImageView>("bj_imageView", Rect());
  bj_imageView->setImage(tablePicture());
  contentView->addSubview(bj_imageView);
  keynotespeakerView = plat::makeView<plat::View>("keynotespeakerView", Rect(0, 0, 120, 90));
  keynotespeakerImageView = plat::makeView<ITBaseImageView>("keynotespeakerImageView", Rect(40, 0, 40, 40));
  keynotespeakerImageView->layer().setCornerRadius(20);
  keynotespeakerImageView->setClipsToBounds(true);
  keynotespeakerImageView->setUserInteractionEnabled(true);
  auto speakerTap = std::make_shared<plat::TapGestureRecognizer>();
  speakerTap->addTarget([this](plat::GestureRecognizer&) { tapped(keynotespeaker); }, this);
  keynotespeakerImageView->addGestureRecognizer(speakerTap);
  keynotespeakerContentView = plat::makeView<plat::View>("keynotespeakerContentView", Rect(0, 42, 120, 48));
  keynotespeakerNameLabel = plat::makeView<plat::Label>("keynotespeakerNameLabel", Rect(0, 0, 120, 18));
  keynotespeakerNameLabel->setTextAlignment(plat::TextAlignment::Center);
  keynotespeakerPriceView = plat::makeView<plat::View>("keynotespeakerPriceView", Rect(0, 18, 120, 30));
  keynotespeakerContentView->addSubview(keynotespeakerNameLabel);
  keynotespeakerContentView->addSubview(keynotespeakerPriceView);
  keynotespeakerContentView->setHidden(true);
  keynotespeakerView->addSubview(keynotespeakerImageView);
  keynotespeakerView->addSubview(keynotespeakerContentView);
  contentView->addSubview(keynotespeakerView);
  for (int i = 0; i < kSeats; ++i) {
    auto seat = plat::makeView<ITBaseImageView>("seat" + std::to_string(i), Rect(0, 0, kSeatSize, kSeatSize));
    seat->setTag(kFirstSeatTag + i);
    seat->setImage(plat::Image::named(kEmptySeat));
    seat->layer().setCornerRadius(kSeatSize / 2);
    seat->setClipsToBounds(true);
    seat->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    ITBaseImageView* raw = seat.get();
    tap->addTarget([this, raw](plat::GestureRecognizer&) { tapped(raw->indicate); }, this);
    seat->addGestureRecognizer(tap);
    contentView->addSubview(seat);
    seats_.push_back(seat);
  }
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
  contentView->setFrame(bounds());
  const auto& picture = bj_imageView->image();
  const double w = picture ? picture->size().width : 0, h = picture ? picture->size().height : 0;
  const double cx = contentView->bounds().width() / 2, cy = contentView->bounds().height() / 2;
  bj_imageView->setFrame(Rect(cx - w / 2, cy - h / 2, w, h));
  const double y0 = cy + (h - w) / 2, r = w / 2 + 18;
  // Seat 0 up left at 45 degrees from the top, down the left side, across the bottom and up to seat 9 up right:
  // the top quarter is the speaker's.
  for (int i = 0; i < kSeats; ++i) {
    const double a = (315.0 - 30.0 * i) * std::numbers::pi / 180.0;
    seats_[static_cast<size_t>(i)]->setCenter(plat::Point{cx + r * std::sin(a), y0 - r * std::cos(a)});
  }
  const auto speaker = keynotespeakerView->frame();
  keynotespeakerView->setFrame(
      Rect(cx - speaker.width() / 2, y0 - r - speaker.height() / 2, speaker.width(), speaker.height()));
}

void ITRoundnessView::setupWithinviteinfo(const ITMyInviteInfo& record) {
  keynotespeakerContentView->setHidden(true);
  double price = 0;
  try {
    price = std::stod(record.bidPrice);
  } catch (...) {
  }
  const bool noBid = price == 0 && record.bidUser.userId == record.user.userId;
  if (noBid) {
    // Nobody holds the seat: a tap on it opens no one's profile.
    keynotespeaker.clear();
    keynotespeakerImageView->setImage(plat::Image::named(kEmptySeat));
  } else {
    keynotespeakerContentView->setHidden(false);
    for (const auto& old : std::vector(keynotespeakerPriceView->subviews())) old->removeFromSuperview();
    if (auto label = ITToolView::numbertoPriceLabelViewWithnumber(price, 30, std::nullopt, 16, true, false)) {
      keynotespeakerPriceView->addSubview(label);
    }
    showPortrait(keynotespeakerImageView, record.bidUser.portrait, kSpeakerPlaceholder);
    keynotespeakerNameLabel->setText(record.bidUser.userName);
    keynotespeaker = record.bidUser.userId;
  }
  for (int i = 0; i < kSeats; ++i) {
    auto& seat = seats_[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < record.appointmentUserList.size()) {
      const auto& attendee = record.appointmentUserList[static_cast<size_t>(i)];
      seat->indicate = attendee.userId;
      showPortrait(seat, attendee.portrait, kTakenSeat);
    } else {
      seat->indicate.clear();
      showPortrait(seat, "", kEmptySeat);
    }
  }
}

void ITRoundnessView::tapped(const std::string& userId) {
  auto target = delegate.lock();
  if (!target) return;
  target->itAppointmentUserClick(userId.empty() ? std::nullopt : std::optional<std::string>(userId));
}
