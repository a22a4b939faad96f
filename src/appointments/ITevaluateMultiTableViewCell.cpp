/*
 * Lays out one applicant row, fills it from an application record, and slides it into and out of
 * choosing mode. Its six subviews are made once in the constructor, and setModel overwrites each
 * of them for every row. setChoosing moves the check mark and the four content views by fixed
 * offsets, which is why it ignores a repeated call.
 */
#include "appointments/ITevaluateMultiTableViewCell.h"

#include "accounts/ITauthenticationView.h"
#include "core/ITBaseTableView.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

// Choosing puts the mark's left edge at 20.5 - 21 / 2 = 10; hidden, it sits at -21, wholly off the
// left edge.
constexpr double kMarkCentreX = 20.5;
constexpr double kMarkSide = 21;
// Every content view moves right by this much on entering choosing mode, and back by as much on
// leaving.
constexpr double kChoosingShift = 41;

}  // namespace

ITevaluateMultiTableViewCell::ITevaluateMultiTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = plat::Screen::current().bounds().width();
  checkMark =
      plat::makeView<plat::ImageView>("checkMark", Rect(-kMarkSide, (kHeight - kMarkSide) / 2, kMarkSide, kMarkSide));
  checkMark->setImage(plat::Image::named("icon_radio_normal"));
  checkMark->setAlpha(0);
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 40, 40));
  userName = plat::makeView<plat::Label>("userName", Rect(60, 10, W - 170, 20));
  userSex = plat::makeView<plat::Button>("userSex", Rect(60, 34, 16, 16));
  userAuthControl = plat::makeView<plat::View>("userAuthControl", Rect(80, 32, W - 190, 20));
  evaluateOperateBtn = plat::makeView<ITBaseButton>("evaluateOperateBtn", Rect(W - 90, 15, 80, 30));
  evaluateOperateBtn->setTitleColor(plat::Color::rgb(253, 121, 75));
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{checkMark, userImage, userName, userSex,
                                                                          userAuthControl, evaluateOperateBtn}) {
    contentView().addSubview(v);
  }
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITevaluateMultiTableViewCell> ITevaluateMultiTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath) {
  // Hands back a recycled row when the table has one of this kind; its model is not set here.
  auto cell = std::dynamic_pointer_cast<ITevaluateMultiTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITevaluateMultiTableViewCell>();
}

void ITevaluateMultiTableViewCell::addTargets(plat::Control::Action action) {
  // A reused row keeps one action, not one per use.
  evaluateOperateBtn->removeTarget(this, plat::kControlEventTouchUpInside);
  evaluateOperateBtn->addTarget(std::move(action), plat::kControlEventTouchUpInside, this);
}

void ITevaluateMultiTableViewCell::setModel(const ITinviteApplyfor& model) {
  const auto& user = model.applicantUser;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(user.userName);
  const std::string sex = user.getterNewSex();
  // Cleared first, so a reused row whose sex is neither word keeps no earlier icon.
  userSex->setImage(nullptr);
  if (sex == "男") userSex->setImage(plat::Image::named("icon_sex_male"));
  if (sex == "女") userSex->setImage(plat::Image::named("icon_sex_famale"));
  // Old badges go before the new ones are added; otherwise a reused row would stack them.
  userAuthControl->removeAllSubviews();
  userAuthControl->addSubview(ITauthenticationView::autheenticationWithUserInfo(user));
  // The button carries the applicant's id for whoever handles its tap.
  evaluateOperateBtn->indicate = user.userId;
  // isEvaluate true means the evaluation is still open, so the button is titled, backed and
  // tappable; otherwise it reads "已完成", has no background image and ignores touches.
  evaluateOperateBtn->setTitle(std::string(model.isEvaluate ? "评价" : "已完成"));
  evaluateOperateBtn->setBackgroundImage(model.isEvaluate ? plat::Image::named("me_icon_about_bg") : nullptr);
  evaluateOperateBtn->setUserInteractionEnabled(model.isEvaluate);
}

void ITevaluateMultiTableViewCell::setChoosing(bool choosing) {
  // The shift is relative to the current frames, so applying the same state twice would push the
  // content a further 41 points.
  if (choosing_ == choosing) return;
  choosing_ = choosing;
  // Leaving choosing mode also unchecks the row.
  if (!choosing) setChecked(false);
  auto mark = checkMark;
  auto content = std::vector<std::shared_ptr<plat::View>>{userImage, userName, userSex, userAuthControl};
  plat::View::animate(std::chrono::milliseconds(300), [mark, content, choosing] {
    const double x = choosing ? kMarkCentreX - kMarkSide / 2 : -kMarkSide;
    mark->setFrame(Rect(x, mark->frame().y(), kMarkSide, kMarkSide));
    mark->setAlpha(choosing ? 1 : 0);
    for (const auto& v : content) {
      const auto f = v->frame();
      v->setFrame(Rect(f.x() + (choosing ? kChoosingShift : -kChoosingShift), f.y(), f.width(), f.height()));
    }
  });
}

void ITevaluateMultiTableViewCell::setChecked(bool checked) {
  checked_ = checked;
  checkMark->setImage(plat::Image::named(checked ? "icon_radio_highlight" : "icon_radio_normal"));
  setBackgroundColor(checked ? plat::Color::rgb(216, 216, 216) : plat::Color::whiteColor());
}
