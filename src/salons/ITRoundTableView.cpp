#include "salons/ITRoundTableView.h"

#include <cmath>
#include <numbers>

#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr const char* kEmptySeat = "salon_invite_defaultuserImage";
constexpr const char* kTakenSeat = "salon_Roundedcorners_images";
// The table picture's size when the bundle has no picture of it.
constexpr plat::Size kTableSize{200, 160};

std::shared_ptr<const plat::Image> tablePicture() {
  if (auto picture = plat::Image::named("salon_round_table")) return picture;
  return plat::Image::filled(kTableSize, plat::Color::rgb(236, 226, 208));
}

}  // namespace

ITRoundTableView::ITRoundTableView(const Rect& frame) : plat::View(frame) {
  contentView = plat::makeView<plat::View>("contentView", bounds());
  bj_imageView = plat::makeView<plat::ImageView>("bj_imageView", Rect());
  bj_imageView->setImage(tablePicture());
  contentView->addSubview(bj_imageView);
  for (int i = 0; i < kSeats; ++i) {
    auto seat = plat::makeView<ITBaseImageView>("seat" + std::to_string(i), Rect(0, 0, kSeatSize, kSeatSize));
    seat->setTag(kFirstSeatTag + i);
    seat->setImage(plat::Image::named(kEmptySeat));
    seat->layer().setCornerRadius(kSeatSize / 2);
    seat->setClipsToBounds(true);
    seat->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    ITBaseImageView* raw = seat.get();
    tap->addTarget(
        [this, raw](plat::GestureRecognizer&) {
          if (auto target = delegate.lock()) target->itAppointmentUserClick(raw->indicate);
        },
        this);
    seat->addGestureRecognizer(tap);
    contentView->addSubview(seat);
    seats_.push_back(seat);
  }
  addSubview(contentView);
}

std::shared_ptr<ITRoundTableView> ITRoundTableView::roundTableView() {
  const double W = plat::Screen::current().bounds().width();
  return plat::makeView<ITRoundTableView>("roundnessView", Rect(0, 0, W, 260));
}

ITBaseImageView* ITRoundTableView::seat(int index) const {
  return index >= 0 && index < kSeats ? seats_[static_cast<size_t>(index)].get() : nullptr;
}

void ITRoundTableView::layoutSubviews() {
  contentView->setFrame(bounds());
  const auto& picture = bj_imageView->image();
  const double w = picture ? picture->size().width : 0, h = picture ? picture->size().height : 0;
  const double cx = contentView->bounds().width() / 2, cy = contentView->bounds().height() / 2;
  bj_imageView->setFrame(Rect(cx - w / 2, cy - h / 2, w, h));
  const double r = w / 2 + 15;
  for (int i = 0; i < kSeats; ++i) {
    const double a = (360.0 - 40.0 * i) * std::numbers::pi / 180.0;
    seats_[static_cast<size_t>(i)]->setCenter(plat::Point{cx + r * std::sin(a), cy - r * std::cos(a)});
  }
}

void ITRoundTableView::setupWithinviteinfo(const ITMyInviteInfo& record) {
  for (int i = 0; i < kSeats; ++i) {
    auto& seat = seats_[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < record.appointmentUserList.size()) {
      const auto& attendee = record.appointmentUserList[static_cast<size_t>(i)];
      seat->indicate = attendee.userId;
      ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(attendee.portrait, 1),
                                    plat::Image::named(kTakenSeat), seat);
    } else {
      seat->indicate.clear();
      ITHttpImage::downloadImageUrl("", plat::Image::named(kEmptySeat), seat);
    }
  }
}
