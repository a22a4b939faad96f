/*
 * Builds the participant row with fixed frames and fills it from an application's applicant.
 * cellWithTableView both dequeues and fills the row, so a controller can return it directly.
 * setModels sizes the name to its text and puts the sex icon right after it.
 */
#include "invitations/ITConfirmVarudazTableViewCell.h"

#include "accounts/ITauthenticationView.h"
#include "core/ITBaseTableView.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

using plat::Rect;

ITConfirmVarudazTableViewCell::ITConfirmVarudazTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Frames follow the screen's width W; on a 375-point screen the info box is 295 points wide and
  // the name label 245.
  const double W = plat::Screen::current().bounds().width();
  setFrame(Rect(0, 0, W, kHeight));
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 10, 40, 40));
  userInfoView = plat::makeView<plat::View>("userInfoView", Rect(60, 8, W - 80, 22));
  userName = plat::makeView<plat::Label>("userName", Rect(0, 0, W - 130, 22));
  // The sex icon starts at the far end of the box; setModels moves it next to the name.
  userSexImageView = plat::makeView<plat::ImageView>("userSexImageView", Rect(W - 125, 3, 16, 16));
  userInfoView->addSubview(userName);
  userInfoView->addSubview(userSexImageView);
  userAuthControl = plat::makeView<plat::View>("userAuthControl", Rect(60, 34, W - 80, 20));
  userAuthControl->setBackgroundColor(plat::Color::clear());
  contentView().addSubview(userImageView);
  contentView().addSubview(userInfoView);
  contentView().addSubview(userAuthControl);
}

std::shared_ptr<ITConfirmVarudazTableViewCell> ITConfirmVarudazTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITConfirmVarudazTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (cell) {
    // Only a reused row is cleared, because setModels adds badges without removing any.
    cell->userAuthControl->removeAllSubviews();
  } else {
    cell = std::make_shared<ITConfirmVarudazTableViewCell>();
  }
  // The row is filled only when the table holds an application at that path.
  if (const auto* application = tableView.index<ITinviteApplyfor>(path)) cell->setModels(*application);
  return cell;
}

void ITConfirmVarudazTableViewCell::setModels(const ITinviteApplyfor& model) {
  const auto& user = model.applicantUser;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImageView);
  userName->setText(user.userName);
  const double width = plat::textWidth(user.userName, userName->font());
  // The bound is the info box's width plus the icon's: 295 + 16 = 311 on a 375-point screen. A
  // 120-point name keeps its 120 points, while a 320-point name falls back to 295 - 40 - 50 = 205.
  userNameWidthLayoutConstraint = width < userInfoView->frame().width() + userSexImageView->frame().width()
                                      ? width
                                      : userInfoView->frame().width() - userImageView->frame().width() - 50;
  Rect name = userName->frame();
  name.size.width = userNameWidthLayoutConstraint;
  userName->setFrame(name);
  Rect sex = userSexImageView->frame();
  // The icon sits 4 points after the name's right edge, so a 120-point name puts it at x 124.
  sex.origin.x = name.maxX() + 4;
  userSexImageView->setFrame(sex);
  // The icon is cleared first, so a reused row shows none when the word is neither "男" nor "女".
  userSexImageView->setImage(nullptr);
  const std::string sexWord = user.getterNewSex();
  if (sexWord == "男") userSexImageView->setImage(plat::Image::named("icon_sex_male"));
  if (sexWord == "女") userSexImageView->setImage(plat::Image::named("icon_sex_famale"));
  // Badges are added on top of whatever the view holds; cellWithTableView is where a reused row
  // gets cleared.
  userAuthControl->addSubview(ITauthenticationView::autheenticationWithPerson(user));
}
