/*
 * Lays out the row for a found person and fills it from an ITUser. cellWithTableView reuses a row
 * with kReuseIdentifier or makes a new one, clears the old badges, and fills the row from the
 * table's model at that index path. setModels sets the content of every view and adds one badge
 * view per call, which is why the badges are cleared before a reused row is filled.
 */
#include "profiles/ITSeePeopleTableViewCell.h"

#include "accounts/ITauthenticationView.h"
#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr int kSeePortraitSize = 2;  // "300x300/"

}  // namespace

ITSeePeopleTableViewCell::ITSeePeopleTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Columns are measured from the screen width. With W = 375, the name takes 195 points from x 70,
  // the sex icon sits at x 270 and the distance label at x 290.
  const double W = plat::Screen::current().bounds().width();
  setFrame(Rect(0, 0, W, kRowHeight));
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 10, 50, 50));
  userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(70, 12, W - 180, 20));
  userNameLbl->setFont(plat::Font::system(15));
  userSexImageView = plat::makeView<plat::ImageView>("userSexImageView", Rect(W - 105, 14, 14, 14));
  certificationView = plat::makeView<plat::View>("certificationView", Rect(70, 38, W - 180, 20));
  distanceLbl = plat::makeView<plat::Label>("distanceLbl", Rect(W - 85, 12, 75, 20));
  distanceLbl->setFont(plat::Font::system(12));
  distanceLbl->setTextColor(plat::Color::rgb(153, 153, 153));
  distanceLbl->setTextAlignment(plat::TextAlignment::Right);
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{userImageView, userNameLbl, userSexImageView,
                                                                          certificationView, distanceLbl}) {
    contentView().addSubview(v);
  }
}

std::shared_ptr<ITSeePeopleTableViewCell> ITSeePeopleTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath indexPath, const std::shared_ptr<void>& baseViewController) {
  auto cell = std::dynamic_pointer_cast<ITSeePeopleTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (cell) {
    // A reused row still holds the badges of the person it showed before.
    cell->certificationView->removeAllSubviews();
  } else {
    cell = std::make_shared<ITSeePeopleTableViewCell>();
  }
  cell->delegate = baseViewController;
  // If there is no model at the index path, the row is left as it was, apart from its cleared
  // badges.
  if (const ITUser* user = tableView.index<ITUser>(indexPath)) cell->setModels(*user);
  return cell;
}

void ITSeePeopleTableViewCell::setModels(const ITUser& user) {
  models = user;
  const std::string sex = user.getterNewSex();
  // Any other sex text hides the icon. Each of the two known values picks its own picture, and a
  // hidden icon keeps whatever image it had.
  userSexImageView->setHidden(sex != "男" && sex != "女");
  if (sex == "男") userSexImageView->setImage(plat::Image::named("icon_sex_male"));
  if (sex == "女") userSexImageView->setImage(plat::Image::named("icon_sex_famale"));
  // Each call adds one more badge view; cellWithTableView clears them before a reused row is
  // filled.
  certificationView->addSubview(ITauthenticationView::autheenticationWithUserInfo(user));
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, kSeePortraitSize),
                                plat::Image::named("icon_user_man"), userImageView);
  userNameLbl->setText(user.userName);
  distanceLbl->setText(ITStringUtil::setBtndistance(user.distance));
  // Named by the person, so that each row can be told apart on the screen.
  userNameLbl->setIdentifier("userNameLbl-" + user.userId);
}
