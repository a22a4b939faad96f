/*
 * Builds the person row once, with fixed frames against the screen width, and fills it through
 * fillUser, which the invitation row also calls for its header. cellWithTableView hands back a
 * queued row when the table has one and a new row otherwise.
 */
#include "home/ITHomeUserCell.h"

#include <vector>

#include "accounts/ITauthenticationView.h"
#include "core/ITBaseTableView.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

ITHomeUserCell::ITHomeUserCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Frames follow the current screen's width W, so on a 375-point screen the name label is 275
  // points wide and the badge strip 265.
  const double W = plat::Screen::current().size().width;
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 60, 60));
  // A corner radius of half the 60-point side, with masking, draws the portrait as a circle.
  userImage->layer().setCornerRadius(30);
  userImage->layer().setMasksToBounds(true);
  userName = plat::makeView<plat::Label>("userName", Rect(80, 15, W - 100, 20));
  userSex = plat::makeView<plat::Button>("userSex", Rect(80, 45, 14, 14));
  // The sex icon is a button only to show an image; it takes no taps.
  userSex->setUserInteractionEnabled(false);
  userauthentication = plat::makeView<plat::View>("userauthentication", Rect(100, 43, W - 110, 18));
  for (const auto& view :
       std::initializer_list<std::shared_ptr<plat::View>>{userImage, userName, userSex, userauthentication}) {
    contentView().addSubview(view);
  }
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITHomeUserCell> ITHomeUserCell::cellWithTableView(ITBaseTableView& tableView, plat::IndexPath) {
  // The style is set only when it differs, so repeated dequeues leave the table alone.
  if (tableView.separatorStyle() != plat::TableViewCellSeparatorStyle::SingleLine) {
    tableView.setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  }
  // A queued view of another class fails the cast, and a fresh row is built instead.
  auto cell = std::dynamic_pointer_cast<ITHomeUserCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITHomeUserCell>();
}

void ITHomeUserCell::fillUser(const ITUser& user, const std::shared_ptr<plat::ImageView>& image, plat::Label& name,
                              plat::Button& sex, plat::View& badges) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), image);
  name.setText(user.userName);
  const std::string word = user.getterNewSex();
  sex.setImage(word == "男"   ? plat::Image::named("icon_sex_male")
               : word == "女" ? plat::Image::named("icon_sex_famale")
                              : nullptr);
  // The old badges go first, so a reused row never stacks the badges of every person it has shown.
  badges.removeAllSubviews();
  badges.addSubview(ITauthenticationView::autheenticationWithUserInfo(user));
  badges.setBackgroundColor(plat::Color::clear());
}

void ITHomeUserCell::setUser(const ITUser& value) {
  // The stored copy is what fillUser reads, so the row keeps its person after the caller's value
  // is gone.
  user = value;
  fillUser(user, userImage, *userName, *userSex, *userauthentication);
}
