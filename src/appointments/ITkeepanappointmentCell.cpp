/*
 * Builds and fills one row of the attendable list and works out its height. The constructor makes
 * every fixed subview once. setModels first calls reset, which removes what an earlier model added
 * and returns the height to 120. It then fills the texts and icons and adds the grade badge when
 * the score allows, plus the certification badges. Last it lays out the theme, the pictures, the
 * place row and the three counters from top to bottom, adding the heights of the theme and the
 * pictures. The static helpers keep no state.
 */
#include "appointments/ITkeepanappointmentCell.h"

#include <vector>

#include "accounts/ITauthenticationView.h"
#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITToolView.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/TextValue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

using plat::Rect;

namespace {

// The theme starts below the 55-point head view.
constexpr double kThemeTop = 60;
constexpr double kInfoHeight = 30;

}  // namespace

std::shared_ptr<plat::Button> ITkeepanappointmentCell::infoButton(const char* identifier) {
  auto button = plat::makeView<plat::Button>(identifier, Rect());
  button->setTitleColor(plat::Color::gray());
  // These counters show text and take no touches.
  button->setUserInteractionEnabled(false);
  return button;
}

void ITkeepanappointmentCell::showDistance(plat::Button& counter, const std::string& sellerAddress,
                                           const std::string& metres) {
  // Both the place and the distance must be non-empty; otherwise the title is cleared as well as
  // hidden, so a reused counter shows nothing.
  const bool known = !ITStringUtil::stringIsEmpty(sellerAddress) && !ITStringUtil::stringIsEmpty(metres);
  counter.setTitle(known ? ITStringUtil::setBtndistance(metres) : std::string());
  counter.setHidden(!known);
}

std::string ITkeepanappointmentCell::placeText(const std::string& sellerAddress) {
  return sellerAddress.empty() ? std::string("你来定") : sellerAddress;
}

std::string ITkeepanappointmentCell::timeText(const std::string& startTime) {
  return startTime.empty() ? std::string("你来定") : ITTimeUtil::dateToMMddHHmm(startTime);
}

ITkeepanappointmentCell::ITkeepanappointmentCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = plat::Screen::current().size().width;
  headView = plat::makeView<plat::View>("headView", Rect(0, 0, W, 55));
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 8, 40, 40));
  userName = plat::makeView<plat::Label>("userName", Rect(58, 8, 150, 20));
  genderView = plat::makeView<plat::ImageView>("genderView", Rect(58, 32, 14, 14));
  userAuthControl = plat::makeView<plat::View>("userAuthControl", Rect(78, 30, 150, 18));
  headView->addSubview(userImage);
  headView->addSubview(userName);
  headView->addSubview(genderView);
  headView->addSubview(userAuthControl);
  // Zero height until setModels measures the theme; numberOfLines 0 lets it use as many lines as
  // that height allows.
  middleLabel = plat::makeView<plat::Label>("middleLabel", Rect(4, kThemeTop, W - 8, 0));
  middleLabel->setNumberOfLines(0);
  middleLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  imagesView = plat::makeView<plat::View>("imagesView", Rect(0, kThemeTop, W, 0));
  grogshopName = infoButton("grogshopName");
  datebtn = infoButton("datebtn");
  comment = infoButton("comment");
  distance = infoButton("distance");
  for (const auto& view : std::initializer_list<std::shared_ptr<plat::View>>{
           headView, middleLabel, imagesView, grogshopName, datebtn, comment, distance}) {
    contentView().addSubview(view);
  }
}

std::shared_ptr<ITkeepanappointmentCell> ITkeepanappointmentCell::cellWithTableView(ITBaseTableView& tableView,
                                                                                    plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITkeepanappointmentCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITkeepanappointmentCell>();
  // The model is applied only when the table has one at this path.
  if (const auto* model = tableView.index<ITkeepanappointment>(path)) cell->setModels(*model);
  return cell;
}

std::shared_ptr<const plat::Image> ITkeepanappointmentCell::sexIcon(const ITUser& user) {
  // Only the two known words draw an icon; anything else leaves none.
  const std::string sex = user.getterNewSex();
  if (sex == "男") return plat::Image::named("icon_sex_male");
  if (sex == "女") return plat::Image::named("icon_sex_famale");
  return nullptr;
}

void ITkeepanappointmentCell::reset() {
  // Each thing reset empties here is something setModels adds for every model; without this a
  // reused row would stack badges and pictures and grow taller each time.
  height_ = kBaseHeight;
  if (imageViews) imageViews->removeFromSuperview();
  imageViews.reset();
  // Copies: removing a view changes its holder's list of subviews.
  userAuthControl->removeAllSubviews();
  imagesView->removeAllSubviews();
  imagesViewLayoutConstraint = 0;
}

void ITkeepanappointmentCell::gradeView(int score) {
  // A negative score shows no badge; zero and above do.
  if (score < 0) return;
  const double W = plat::Screen::current().size().width;
  auto badge = plat::makeView<plat::ImageView>("imageViews", Rect(W - 60, headView->frame().y() + 5, 60, 30));
  badge->setImage(plat::Image::named("keepan_right_ grade_image"));
  // 28 points wide (60 / 2 - 2), centred in the 60 by 30 badge.
  auto label = plat::makeView<plat::Label>("gradeLabel", Rect(0, 0, 60 / 2.0 - 2, 30));
  label->setCenter(plat::Point{badge->bounds().width() / 2, badge->bounds().height() / 2});
  label->setFont(plat::Font::system(13));
  label->setTextColor(plat::Color::whiteColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setText(std::to_string(score));
  badge->addSubview(label);
  contentView().addSubview(badge);
  imageViews = badge;
}

void ITkeepanappointmentCell::setModels(const ITkeepanappointment& model) {
  reset();
  models = model;
  const double W = plat::Screen::current().size().width;
  // The user score text is read as an integer for the badge.
  gradeView(plat::textIntValue(model.user.userScore));
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(model.user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(model.user.userName);

  middleLabel->setText(model.inviteTitie);
  // An empty theme is not measured and takes no height.
  const double themeHeight =
      model.inviteTitie.empty() ? 0 : plat::textSize(model.inviteTitie, middleLabel->font(), W - 8).height;
  middleLabel->setFrame(Rect(4, kThemeTop, W - 8, themeHeight));
  // With no theme the row is 120 - 10 = 110 high; a theme measured at 40 makes it 150.
  height_ += themeHeight - 10;

  genderView->setImage(sexIcon(model.user));
  grogshopName->setTitle(placeText(model.seller.sellerAddress));
  datebtn->setTitle(timeText(model.startTime));
  // An unreadable message count shows as 0.
  comment->setTitle(ITStringUtil::setBtnTitle(plat::textWholeNumber<int>(model.inviteMessageCount).value_or(0)));
  showDistance(*distance, model.seller.sellerAddress, model.distance);
  auto badges = ITauthenticationView::autheenticationWithPerson(model.user);
  userAuthControl->setBackgroundColor(plat::Color::clear());
  userAuthControl->addSubview(badges);

  // The next free y below the theme, after a 5-point gap: for example 60 + 40 + 5 = 105.
  double y = kThemeTop + themeHeight + 5;
  if (!model.inviteImages.empty()) {
    auto strip = ITToolView::setupInviteImageView(model.inviteImages, 4, 16, false, nullptr);
    imagesView->addSubview(strip);
    // The strip's own height sets both the holder's frame and the row's extra height.
    imagesViewLayoutConstraint = strip->frame().height();
    imagesView->setFrame(Rect(0, y, W, imagesViewLayoutConstraint));
    height_ += imagesViewLayoutConstraint;
    y += imagesViewLayoutConstraint + 5;
  } else {
    imagesView->setFrame(Rect(0, y, W, 0));
  }
  grogshopName->setFrame(Rect(10, y, W - 20, kInfoHeight));
  y += kInfoHeight;
  // The three counters share the width less its 10-point margins: on a 375-point screen each is
  // 355 / 3 ≈ 118.3 wide.
  const double quarter = (W - 20) / 3;
  datebtn->setFrame(Rect(10, y, quarter, kInfoHeight));
  comment->setFrame(Rect(10 + quarter, y, quarter, kInfoHeight));
  distance->setFrame(Rect(10 + 2 * quarter, y, quarter, kInfoHeight));
}
