/*
 * Builds the invitation row: a header, a theme label and four info buttons inside a bordered body.
 * Each setInvite measures the theme and stacks the info rows beneath it. The header is filled by
 * ITHomeUserCell::fillUser, and the info buttons and their texts come from
 * ITkeepanappointmentCell. The computed height goes both into height_ and into the frame, for the
 * table to read.
 */
#include "home/ITHomeinfoCell.h"

#include "accounts/ITauthenticationView.h"
#include "appointments/ITkeepanappointmentCell.h"
#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "home/ITHomeUserCell.h"
#include "platform/foundation/TextValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

using plat::Rect;

namespace {

constexpr double kHeadHeight = 55;
// The theme starts just below the 55-point header.
constexpr double kThemeTop = 60;
constexpr double kInfoHeight = 30;
// Below the body, between two rows.
constexpr double kGap = 10;

}  // namespace

ITHomeinfoCell::ITHomeinfoCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = plat::Screen::current().size().width;
  // The body stops kGap short of the row, which leaves the gap between rows: 130 of the 140 points
  // here.
  bodyVIew = plat::makeView<plat::View>("bodyVIew", Rect(0, 0, W, kBaseHeight - kGap));
  headView = plat::makeView<plat::View>("headView", Rect(0, 0, W, kHeadHeight));
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 8, 40, 40));
  userName = plat::makeView<plat::Label>("userName", Rect(58, 8, W - 70, 20));
  userSex = plat::makeView<plat::Button>("userSex", Rect(58, 32, 14, 14));
  userSex->setUserInteractionEnabled(false);
  userAuthControl = plat::makeView<plat::View>("userAuthControl", Rect(78, 30, W - 90, 18));
  for (const auto& view :
       std::initializer_list<std::shared_ptr<plat::View>>{userImage, userName, userSex, userAuthControl}) {
    headView->addSubview(view);
  }
  // The label has zero height until setInvite measures the theme; zero lines lets the text wrap as
  // far as it needs.
  middleLabel = plat::makeView<plat::Label>("middleLabel", Rect(4, kThemeTop, W - 8, 0));
  middleLabel->setNumberOfLines(0);
  middleLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  addressinfo = ITkeepanappointmentCell::infoButton("addressinfo");
  datebtn = ITkeepanappointmentCell::infoButton("datebtn");
  comment = ITkeepanappointmentCell::infoButton("comment");
  distance = ITkeepanappointmentCell::infoButton("distance");
  for (const auto& view : std::initializer_list<std::shared_ptr<plat::View>>{headView, middleLabel, addressinfo,
                                                                             datebtn, comment, distance}) {
    bodyVIew->addSubview(view);
  }
  contentView().addSubview(bodyVIew);
  setFrame(Rect(0, 0, W, kBaseHeight));
}

std::shared_ptr<ITHomeinfoCell> ITHomeinfoCell::cellWithTableView(ITBaseTableView& tableView, plat::IndexPath) {
  auto cell = std::dynamic_pointer_cast<ITHomeinfoCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITHomeinfoCell>();
}

void ITHomeinfoCell::setInvite(const ITMyInviteInfo& record) {
  invite = record;
  const double W = plat::Screen::current().size().width;
  bodyVIew->layer().setCornerRadius(1);
  bodyVIew->layer().setBorderWidth(1);
  bodyVIew->layer().setBorderColor(plat::Color::rgb(237, 239, 240));

  ITHomeUserCell::fillUser(record.user, userImage, *userName, *userSex, *userAuthControl);

  middleLabel->setText(record.inviteTitie);
  // An empty theme takes no height, so the info rows rise to just under the header.
  const double themeHeight =
      record.inviteTitie.empty() ? 0 : plat::textSize(record.inviteTitie, middleLabel->font(), W - 8).height;
  middleLabel->setFrame(Rect(4, kThemeTop, W - 8, themeHeight));

  addressinfo->setTitle(ITkeepanappointmentCell::placeText(record.seller.sellerAddress));
  datebtn->setTitle(ITkeepanappointmentCell::timeText(record.startTime));
  // A message count that is not a whole number shows as 0.
  comment->setTitle(ITStringUtil::setBtnTitle(plat::textWholeNumber<int>(record.inviteMessageCount).value_or(0)));
  ITkeepanappointmentCell::showDistance(*distance, record.seller.sellerAddress, record.distance);

  // With an empty theme, the address sits at 65 and the time row at 95, the body ends at 130 and
  // the row at 140 (kBaseHeight). A 40-point theme moves these to 105, 135, 170 and 180.
  double y = kThemeTop + themeHeight + 5;
  addressinfo->setFrame(Rect(10, y, W - 20, kInfoHeight));
  y += kInfoHeight;
  // The time, the message count and the distance share the row in equal thirds of the width inside
  // 10-point margins.
  const double third = (W - 20) / 3;
  datebtn->setFrame(Rect(10, y, third, kInfoHeight));
  comment->setFrame(Rect(10 + third, y, third, kInfoHeight));
  distance->setFrame(Rect(10 + 2 * third, y, third, kInfoHeight));
  y += kInfoHeight + 5;
  bodyVIew->setFrame(Rect(0, 0, W, y));
  height_ = y + kGap;
  // The frame keeps its y, so a row the table has already placed is only resized.
  setFrame(Rect(0, frame().y(), W, height_));
}
