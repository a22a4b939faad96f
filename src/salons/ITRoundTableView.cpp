/*
 * Builds the speakerless round table: a content view holding the table picture and nine seats from
 * salons::addSeats, whose taps go to the weak delegate. layoutSubviews centres the table and rings
 * the seats around its middle, and setupWithinviteinfo hands the appointment list to
 * salons::seatUsers to fill them.
 */
#include "salons/ITRoundTableView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

using plat::Rect;

ITRoundTableView::ITRoundTableView(const Rect& frame) : plat::View(frame) {
  contentView = plat::makeView<plat::View>("contentView", bounds());
  bj_imageView = plat::makeView<plat::ImageView>("bj_imageView", Rect());
  bj_imageView->setImage(salons::roundTablePicture());
  contentView->addSubview(bj_imageView);
  // A tap reaches the delegate only while it is still alive, since delegate is held only as a weak
  // pointer.
  seats_ = salons::addSeats(*contentView, kSeats, [this](const std::string& userId) {
    if (auto target = delegate.lock()) target->itAppointmentUserClick(userId);
  });
  addSubview(contentView);
}

std::shared_ptr<ITRoundTableView> ITRoundTableView::roundTableView() {
  const double W = plat::Screen::current().bounds().width();
  return plat::makeView<ITRoundTableView>("roundnessView", Rect(0, 0, W, 260));
}

ITBaseImageView* ITRoundTableView::seat(int index) const {
  // Indices outside 0 to 8 give nullptr instead of reaching past the seats.
  return index >= 0 && index < kSeats ? seats_[static_cast<size_t>(index)].get() : nullptr;
}

void ITRoundTableView::layoutSubviews() {
  const plat::Size table = salons::centreTable(*contentView, *bj_imageView, bounds());
  const plat::Point centre{contentView->bounds().width() / 2, contentView->bounds().height() / 2};
  // Seat 0 at the top, the others 40 degrees apart counter-clockwise.
  salons::placeSeats(seats_, centre, table.width / 2 + 15, 360, 40);
}

void ITRoundTableView::setupWithinviteinfo(const ITMyInviteInfo& record) {
  salons::seatUsers(seats_, record.appointmentUserList);
}
