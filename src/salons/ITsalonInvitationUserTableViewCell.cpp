/*
 * A reusable table row for one user. The constructor lays out portrait, name, sex icon and badge
 * area across the screen's width. cellWithTableView reuses a queued row or makes a new one, and
 * setUser fills it for each user.
 */
#include "salons/ITsalonInvitationUserTableViewCell.h"

#include "accounts/ITauthenticationView.h"
#include "appointments/ITkeepanappointmentCell.h"
#include "core/ITBaseTableView.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

ITsalonInvitationUserTableViewCell::ITsalonInvitationUserTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Widths come from the screen, not from the table, so the layout assumes a full-width table.
  // Example: on a 375-wide screen the name label is 295 wide.
  const double W = plat::Screen::current().bounds().width();
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 50, 50));
  // A radius of half the 50-point side, with clipping on, draws the portrait as a circle.
  userImage->layer().setCornerRadius(25);
  userImage->setClipsToBounds(true);
  userName = plat::makeView<plat::Label>("userName", Rect(70, 12, W - 80, 20));
  userSex = plat::makeView<plat::Button>("userSex", Rect(70, 40, 16, 16));
  userAuthControl = plat::makeView<plat::View>("userAuthControl", Rect(90, 38, W - 100, 20));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{userImage, userName, userSex, userAuthControl}) {
    contentView().addSubview(v);
  }
  // The row's own frame is the screen width by kHeight (70).
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITsalonInvitationUserTableViewCell> ITsalonInvitationUserTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath) {
  auto cell =
      std::dynamic_pointer_cast<ITsalonInvitationUserTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  // A queued cell of another type fails the cast, so a fresh cell is made in its place.
  return cell ? cell : std::make_shared<ITsalonInvitationUserTableViewCell>();
}

void ITsalonInvitationUserTableViewCell::setUser(const ITUser& user) {
  // The bundled man icon stands in for the portrait until the download replaces it.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(user.userName);
  // No sex is drawn for a user whose record carries none (his profile may be closed to the reader): never a guess.
  const auto sexIcon = ITkeepanappointmentCell::sexIcon(user);
  userSex->setHidden(!sexIcon);
  // The image is set only when there is one; a hidden button keeps its previous image.
  if (sexIcon) userSex->setImage(sexIcon);
  // A reused row drops the badges of its previous user.
  userAuthControl->removeAllSubviews();
  userAuthControl->addSubview(ITauthenticationView::autheenticationWithUserInfo(user));
}
