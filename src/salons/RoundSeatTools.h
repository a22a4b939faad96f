#pragma once
// The seats around the round table that both salon details pages draw: the table picture centred in the view, round
// portrait seats on a circle around it, filled with the participants in list order. Each view keeps its own seat
// count, circle and extras. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseImageView.h"
#include "platform/ui/View.h"

namespace salons {

inline constexpr int kFirstSeatTag = 999;
inline constexpr double kSeatSize = 40;
// The picture of an empty seat, also the speaker's before anyone holds his seat.
inline constexpr const char* kEmptySeat = "salon_invite_defaultuserImage";

using Seats = std::vector<std::shared_ptr<ITBaseImageView>>;

// The bundle's table picture, or a plain one of the picture's size when the bundle has none.
std::shared_ptr<const plat::Image> roundTablePicture();

// `count` empty seats ("seat0", ...) added to `content`, tagged from kFirstSeatTag; a tap on one tells `tapped` its
// user id, empty on an empty seat.
Seats addSeats(plat::View& content, int count, std::function<void(const std::string&)> tapped);

// Lays `content` over `bounds` and centres `table` in it at its picture's size, which it returns.
plat::Size centreTable(plat::View& content, plat::ImageView& table, const plat::Rect& bounds);

// Seat i centred on the circle of `radius` around `centre`, `firstDegrees - stepDegrees * i` clockwise from the top.
void placeSeats(const Seats& seats, plat::Point centre, double radius, double firstDegrees, double stepDegrees);

// The users on the seats in list order, each seat carrying its user's id; the seats beyond the list are emptied and
// the users beyond the seats are not seated.
void seatUsers(const Seats& seats, const std::vector<ITUser>& users);

// A portrait of user image size 1 over `placeholder`, or the placeholder alone without a portrait.
void showPortrait(const std::shared_ptr<ITBaseImageView>& view, const std::string& portrait, const char* placeholder);

}  // namespace salons
