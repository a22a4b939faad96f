/*
 * Builds and fills the header of an invitation's detail page as a white column of sections.
 * headView creates every view once through build. setDetailModel and setConfirmInvite then fill
 * the views and store each section's height in member fields. Both end with layout, which stacks
 * the shown sections and sizes the header to their sum. setupImageView reads detailModel, so it
 * runs only after setDetailModel has stored a model. The add…Targets methods attach handlers to
 * views that build made, so they need build first.
 */
#include "appointments/ITKeepanappointTableViewHead.h"

#include "accounts/ITauthenticationView.h"
#include "appointments/ITkeepanappointmentCell.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITToolView.h"
#include "core/ITViewKit.h"
#include "core/UIViewLinkmanTouch.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITRequireAuthentication.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

using plat::Rect;

namespace {

// The theme label starts at half this margin and spans the width less a whole margin, so it sits
// centred.
constexpr double kMargin = 13;

double screenWidth() { return plat::Screen::current().size().width; }

// Adds a full-width, zero-height section to the parent; layout gives it its place and height
// later.
std::shared_ptr<plat::View> section(plat::View& parent, const char* identifier) {
  auto v = plat::makeView<plat::View>(identifier, Rect(0, 0, screenWidth(), 0));
  parent.addSubview(v);
  return v;
}

// An unset action is ignored. Each call adds another recognizer, so attaching twice to one view
// runs both actions.
void onTap(plat::View& view, ITKeepanappointTableViewHead::Action action) {
  view.setUserInteractionEnabled(true);
  view.addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([action](plat::GestureRecognizer&) {
    if (action) action();
  }));
}

}  // namespace

// build ends with layout, which gives the header its first height.
std::shared_ptr<ITKeepanappointTableViewHead> ITKeepanappointTableViewHead::headView() {
  auto head = plat::makeView<ITKeepanappointTableViewHead>("headView", Rect(0, 0, screenWidth(), 0));
  head->build();
  return head;
}

void ITKeepanappointTableViewHead::build() {
  const double W = screenWidth();
  setBackgroundColor(plat::Color::whiteColor());
  themeView = section(*this, "themeView");
  themeLabel = core::makeLabel("themeLabel", Rect(kMargin / 2, 10, W - kMargin, 0), themeView.get());
  themeLabel->setNumberOfLines(0);
  themeLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  // Stays hidden until setupImageView finds pictures.
  imagesView = plat::makeView<plat::View>("imagesView", Rect(0, 10, W, 0));
  imagesView->setHidden(true);
  themeView->addSubview(imagesView);

  userInfoView = section(*this, "userInfoView");
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(kMargin, 10, 40, 40));
  userInfoView->addSubview(userImage);
  userName = core::makeLabel("userName", Rect(60, 10, 150, 20), userInfoView.get());
  genderView = plat::makeView<plat::ImageView>("genderView", Rect(60, 34, 14, 14));
  userInfoView->addSubview(genderView);
  userAuthControl = plat::makeView<plat::View>("userAuthControl", Rect(80, 32, 200, 18));
  userInfoView->addSubview(userAuthControl);

  dateView = section(*this, "dateView");
  core::makeLabel("dateTitle", Rect(kMargin, 5, 100, 25), dateView.get())->setText("邀约时间");
  datePromptView = plat::makeView<plat::View>("datePromptView", Rect(0, 30, W, 45));
  core::makeLabel("datePrompt", Rect(kMargin, 0, W - 2 * kMargin, 40), datePromptView.get())->setText("时间由你来定");
  dateView->addSubview(datePromptView);
  // The time labels share the prompt's slot under the title; setDetailModel shows exactly one of
  // the two.
  dateInfoView = plat::makeView<plat::View>("dateInfoView", Rect(0, 30, W, 65));
  dateone = core::makeLabel("dateone", Rect(kMargin, 0, W - 2 * kMargin, 30), dateInfoView.get());
  datetwo = core::makeLabel("datetwo", Rect(kMargin, 30, W - 2 * kMargin, 30), dateInfoView.get());
  dateView->addSubview(dateInfoView);

  peopleView = section(*this, "peopleView");
  core::makeLabel("peopleTitle", Rect(kMargin, 0, 100, 44), peopleView.get())->setText("邀约人数");
  inviteCountLbl = core::makeLabel("inviteCountLbl", Rect(120, 0, W - 120 - kMargin, 44), peopleView.get());

  sellerView = section(*this, "sellerView");
  core::makeLabel("sellerTitle", Rect(kMargin, 5, 100, 25), sellerView.get())->setText("邀约地点");
  consumptionType = core::makeLabel("consumptionType", Rect(W - 110, 5, 100, 25), sellerView.get());
  sellerPromptView = plat::makeView<plat::View>("sellerPromptView", Rect(0, 30, W, 45));
  core::makeLabel("sellerPrompt", Rect(kMargin, 0, W - 2 * kMargin, 40), sellerPromptView.get())
      ->setText("地点由你来定");
  sellerView->addSubview(sellerPromptView);
  merchantView = plat::makeView<plat::View>("merchantView", Rect(0, 30, W, 95));
  sellerImage = plat::makeView<plat::ImageView>("sellerImage", Rect(kMargin, 5, 80, 80));
  merchantView->addSubview(sellerImage);
  sellerName = core::makeLabel("sellerName", Rect(100, 5, W - 110, 25), merchantView.get());
  sellerAddress = core::makeLabel("sellerAddress", Rect(100, 32, W - 110, 25), merchantView.get());
  sellerphone = core::makeLabel("sellerphone", Rect(100, 59, W - 110, 25), merchantView.get());
  sellerView->addSubview(merchantView);

  requireView = section(*this, "requireView");
  core::makeLabel("requireTitle", Rect(kMargin, 5, 100, 20), requireView.get())->setText("邀约要求");
  requireSex = core::makeLabel("requireSex", Rect(kMargin, 28, W - 2 * kMargin, 20), requireView.get());
  requireAge = core::makeLabel("requireAge", Rect(kMargin, 48, W - 2 * kMargin, 20), requireView.get());
  requireControl = core::makeLabel("requireControl", Rect(kMargin, 68, W - 2 * kMargin, 20), requireView.get());
  propertyControl = core::makeLabel("propertyControl", Rect(kMargin, 88, W - 2 * kMargin, 20), requireView.get());

  messageView = section(*this, "messageView");
  core::makeLabel("messageTitle", Rect(kMargin, 0, 100, 44), messageView.get())->setText("邀约留言");
  leaveamessageBtn = plat::makeView<plat::Button>("leaveamessageBtn", Rect(W - 90, 7, 80, 30));
  leaveamessageBtn->setTitle(std::string("我要留言"));
  leaveamessageBtn->setTitleColor(plat::Color::black());
  messageView->addSubview(leaveamessageBtn);

  confirmInviteView = section(*this, "confirmInviteView");
  // This title row is the view that adduserInfoTwoViewTargets makes tappable.
  confirmInviteMaxView = plat::makeView<UIViewLinkmanTouch>("confirmInviteMaxView", Rect(0, 0, W, 28));
  core::makeLabel("confirmInviteTitle", Rect(kMargin, 0, 150, 28), confirmInviteMaxView.get())->setText("确认赴约的人");
  confirmInviteView->addSubview(confirmInviteMaxView);
  // Starts at zero height; setConfirmInvite gives it the height of the attendee strip.
  confirmInviteContentVIew = plat::makeView<plat::View>("confirmInviteContentVIew", Rect(0, 28, W, 0));
  confirmInviteView->addSubview(confirmInviteContentVIew);
  layout();
}

void ITKeepanappointTableViewHead::adduserInfoViewTargets(Action action) { onTap(*userInfoView, std::move(action)); }

void ITKeepanappointTableViewHead::adduserInfoTwoViewTargets(Action action) {
  onTap(*confirmInviteMaxView, std::move(action));
}

void ITKeepanappointTableViewHead::addmerchantViewTargets(Action action) { onTap(*merchantView, std::move(action)); }

void ITKeepanappointTableViewHead::addleaveamessageBtnTargets(Action action) {
  // Fires on touch-up inside the button; each call adds one more target.
  leaveamessageBtn->addTarget([action](plat::Control&) { action(); }, plat::kControlEventTouchUpInside);
}

void ITKeepanappointTableViewHead::setDetailModel(std::shared_ptr<ITkeepanappointmentDetailsResp> model) {
  // A null model changes nothing and keeps the previous detail on screen.
  if (!model) return;
  detailModel = std::move(model);
  const auto& record = detailModel->result;
  const double W = screenWidth();

  themeLabel->setText(record.inviteTitie);
  // An empty title takes no height. Otherwise the height is that of the text wrapped to the
  // label's width, so the label grows with the title.
  const double themeHeight = ITStringUtil::stringIsEmpty(record.inviteTitie)
                                 ? 0
                                 : plat::textSize(record.inviteTitie, themeLabel->font(), W - kMargin).height;
  themeLabel->setFrame(Rect(kMargin / 2, 10, W - kMargin, themeHeight));

  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(record.user.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(record.user.userName);
  genderView->setImage(ITkeepanappointmentCell::sexIcon(record.user));
  userAuthControl->removeAllSubviews();
  userAuthControl->addSubview(ITauthenticationView::autheenticationWithPerson(record.user));

  // The time needs both ends. With either missing, the section shows the prompt and is 75 high
  // instead of 95: 30 for the title plus the 45 or 65 slot.
  const bool noTime = ITStringUtil::stringIsEmpty(record.startTime) || ITStringUtil::stringIsEmpty(record.endTime);
  datePromptView->setHidden(!noTime);
  dateInfoView->setHidden(noTime);
  dateLayoutConstraintHeight = noTime ? 75 : 95;
  if (!noTime) {
    dateone->setText(ITTimeUtil::strToDate_v4(record.startTime));
    datetwo->setText(ITTimeUtil::strToDate_v4(record.endTime));
  }

  // A count of "-1" shows as "200+人"; "5" shows as "5人".
  inviteCountLbl->setText((record.inviteCount == "-1" ? std::string("200+") : record.inviteCount) + "人");

  const bool noSeller = ITStringUtil::stringIsEmpty(record.seller.sellerName);
  sellerPromptView->setHidden(!noSeller);
  merchantView->setHidden(noSeller);
  // Same split as the time: 75 with the prompt, or 125 (30 plus the 95-high merchant block) with a
  // merchant.
  sellerlayoutConstraintHeight = noSeller ? 75 : 125;
  if (!noSeller) sellerName->setText(record.seller.sellerName);
  // Address, phone and logo are set even without a merchant name, but then they stay hidden inside
  // merchantView.
  sellerAddress->setText(record.seller.sellerAddress);
  sellerphone->setText(record.seller.landlineNumber);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(record.seller.logoImages),
                                plat::Image::named("keepan_icon_shop"), sellerImage);
  consumptionType->setText(ITStringUtil::patternstr(record.pattern));

  // The theme section is the title with 10 above and below, and setupImageView adds the picture
  // strip. A 40-high title with a 90-high strip gives 150.
  layoutthemeView = 10 + themeHeight + 10;
  setupImageView();

  // Special invitations hide the people, requirement, message and attendee sections and zero their
  // heights, so layout stacks nothing for them.
  if (record.inviteType == ITInviteKind::kSpecial) {
    for (auto* part : {requireView.get(), messageView.get(), peopleView.get(), confirmInviteView.get()}) {
      part->setHidden(true);
    }
    requireViewHeight = messageViewheight = numberofPeopleViewLayoutConstraint = 0;
    confirmInviteContentVIewLayoutConstraint = confirmInviteTopLayoutConstraint = 0;
  } else {
    auto requirements = record.requirements;
    // Each of the four lines comes from the whole requirement list through its own helper.
    requireSex->setText(ITRequireAuthentication::sexRequireAuthenticationWithArray(requirements));
    requireAge->setText(ITRequireAuthentication::ageRequireAuthenticationWithArray(requirements));
    requireControl->setText(ITRequireAuthentication::educationRequireAuthenticationWithArray(requirements));
    propertyControl->setText(ITRequireAuthentication::propertyRequireAuthenticationWithArray(requirements));
  }
  layout();
}

// Rebuilds the picture strip from scratch on each call, so a new model never keeps the old
// pictures.
void ITKeepanappointTableViewHead::setupImageView() {
  imagesView->removeAllSubviews();
  const auto& images = detailModel->result.inviteImages;
  if (images.empty()) {
    imagesViewLayoutConstraint = 0;
    imagesView->setHidden(true);
    return;
  }
  imagesView->setHidden(false);
  auto strip = ITToolView::setupInviteImageView(images, 4, 16, true, pictureAction);
  imagesView->addSubview(strip);
  // The strip sizes itself; its height becomes the picture slot and is added to the theme height.
  imagesViewLayoutConstraint = strip->frame().height();
  layoutthemeView += imagesViewLayoutConstraint;
}

void ITKeepanappointTableViewHead::setConfirmInvite(const std::vector<ITImage>& attendees) {
  confirmInviteContentVIew->removeAllSubviews();
  // No attendees hides the section and zeroes both of its heights, so it takes no room.
  if (attendees.empty()) {
    confirmInviteTopLayoutConstraint = confirmInviteContentVIewLayoutConstraint = 0;
    confirmInviteView->setHidden(true);
  } else {
    auto strip = ITToolView::setupInviteImageView(attendees, 6, 16, true);
    confirmInviteContentVIew->addSubview(strip);
    confirmInviteContentVIewLayoutConstraint = strip->frame().height();
    // 28 is the title row's height, so the strip sits right below "确认赴约的人".
    confirmInviteTopLayoutConstraint = 28;
    confirmInviteView->setHidden(false);
  }
  layout();
}

// Stacks the sections in a fixed order from y 0. Every section gets a frame even when hidden, but
// only a shown one pushes the next down. With theme 60, user 60, date 95 and people hidden, the
// seller section starts at 215.
void ITKeepanappointTableViewHead::layout() {
  const double W = screenWidth();
  const double themeHeight = layoutthemeView;
  // The picture strip sits 5 below the title inside the theme section.
  imagesView->setFrame(Rect(0, themeLabel->frame().maxY() + 5, W, imagesViewLayoutConstraint));
  double y = 0;
  auto place = [&](plat::View& part, double height) {
    part.setFrame(Rect(0, y, W, height));
    if (!part.isHidden()) y += height;
  };
  place(*themeView, themeHeight);
  place(*userInfoView, 60);
  place(*dateView, dateLayoutConstraintHeight);
  place(*peopleView, numberofPeopleViewLayoutConstraint);
  place(*sellerView, sellerlayoutConstraintHeight);
  place(*requireView, requireViewHeight);
  place(*messageView, messageViewheight);
  confirmInviteContentVIew->setFrame(
      Rect(0, confirmInviteTopLayoutConstraint, W, confirmInviteContentVIewLayoutConstraint));
  // The attendee section is the title row plus its strip; both are 0 when there are no attendees.
  place(*confirmInviteView, confirmInviteTopLayoutConstraint + confirmInviteContentVIewLayoutConstraint);
  // The stacked sum is stored and set as the header's own height, keeping its position.
  layoutViewHeightConstaraint = y;
  setFrame(Rect(frame().x(), frame().y(), W, y));
}
