/*
 * Builds the seats around the round table on both salon details pages. addSeats makes round seat
 * views with their tap handlers and centreTable sizes the table picture from roundTablePicture.
 * placeSeats then places the seats on a circle, and seatUsers fills them through showPortrait.
 * Each seat's indicate field carries the shown user's id, so the tap handler reads whatever
 * seatUsers last wrote rather than a value fixed when the seat was made.
 */
#include "salons/RoundSeatTools.h"

#include <cmath>
#include <numbers>

#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

namespace salons {

namespace {

// Placeholder under a taken seat's portrait while it loads; empty seats use kEmptySeat instead.
constexpr const char* kTakenSeat = "salon_Roundedcorners_images";
// The table picture's size when the bundle has no picture of it.
constexpr plat::Size kTableSize{200, 160};

}  // namespace

std::shared_ptr<const plat::Image> roundTablePicture() {
  if (auto picture = plat::Image::named("salon_round_table")) return picture;
  // The fallback is a plain 200 by 160 picture, so centreTable still gets a non-zero size to
  // centre.
  return plat::Image::filled(kTableSize, plat::Color::rgb(236, 226, 208));
}

Seats addSeats(plat::View& content, int count, std::function<void(const std::string&)> tapped) {
  Seats seats;
  for (int i = 0; i < count; ++i) {
    // Each seat is kSeatSize square at the origin until placeSeats moves its centre.
    auto seat = plat::makeView<ITBaseImageView>("seat" + std::to_string(i), plat::Rect(0, 0, kSeatSize, kSeatSize));
    // Tags run 999, 1000, 1001, ... for seats 0, 1, 2.
    seat->setTag(kFirstSeatTag + i);
    seat->setImage(plat::Image::named(kEmptySeat));
    // A radius of half the side (20 for 40) with clipping turns the square portrait into a circle.
    seat->layer().setCornerRadius(kSeatSize / 2);
    seat->setClipsToBounds(true);
    seat->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    ITBaseImageView* raw = seat.get();
    // The closure holds the raw view rather than the shared one, so it does not keep its own seat
    // alive, and it reads indicate at tap time.
    tap->addTarget([tapped, raw](plat::GestureRecognizer&) { tapped(raw->indicate); }, raw);
    seat->addGestureRecognizer(tap);
    content.addSubview(seat);
    seats.push_back(seat);
  }
  return seats;
}

plat::Size centreTable(plat::View& content, plat::ImageView& table, const plat::Rect& bounds) {
  content.setFrame(bounds);
  const auto& picture = table.image();
  // Without a picture the table gets a zero size, a point at the centre.
  const double w = picture ? picture->size().width : 0, h = picture ? picture->size().height : 0;
  const double cx = content.bounds().width() / 2, cy = content.bounds().height() / 2;
  // For bounds 320 by 300 and a 200 by 160 picture the table lands at (60, 70).
  table.setFrame(plat::Rect(cx - w / 2, cy - h / 2, w, h));
  return {w, h};
}

void placeSeats(const Seats& seats, plat::Point centre, double radius, double firstDegrees, double stepDegrees) {
  for (size_t i = 0; i < seats.size(); ++i) {
    // Degrees go to radians; a positive step moves each next seat anticlockwise.
    const double a = (firstDegrees - stepDegrees * static_cast<double>(i)) * std::numbers::pi / 180.0;
    // On a y-down screen, angle 0 is straight above the centre and 90 is to the right. With first
    // 90 and step 90, seats 0, 1 and 2 sit right, top and left.
    seats[i]->setCenter(plat::Point{centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)});
  }
}

void seatUsers(const Seats& seats, const std::vector<ITUser>& users) {
  for (size_t i = 0; i < seats.size(); ++i) {
    if (i < users.size()) {
      seats[i]->indicate = users[i].userId;
      // Three seats and five users leave users 3 and 4 unseated.
      showPortrait(seats[i], users[i].portrait, kTakenSeat);
    } else {
      // Clearing the id makes a tap on this seat report an empty string.
      seats[i]->indicate.clear();
      showPortrait(seats[i], "", kEmptySeat);
    }
  }
}

void showPortrait(const std::shared_ptr<ITBaseImageView>& view, const std::string& portrait, const char* placeholder) {
  // An empty portrait gives an empty address, so only the placeholder is asked for.
  const std::string url = portrait.empty() ? std::string() : ITHttpImage::getImageUrlByFileName(portrait, 1);
  ITHttpImage::downloadImageUrl(url, plat::Image::named(placeholder), view);
}

}  // namespace salons
