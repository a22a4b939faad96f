/*
 * Builds and fills one application row. The constructor lays out a fixed header (portrait, name,
 * sex icon, day, two-line message and action button) and a bordered footer holding a time row and
 * a place row. setTableViewModel fills the row from one ITinviteApplyfor. layoutRows shows or
 * hides the footer's rows, recomputes the footer height and sets the cell's own frame, so the row
 * height follows which fields the invitation left open. acceptedBtnenabled sets the button's
 * state, and the owner attaches its action through addTargets. A tap on the portrait goes through
 * messageTapClick to the weakly held delegate with the applicant's user id.
 */
#include "invitations/ITInviteApplyForCell.h"

#include "core/ITBaseButton.h"
#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "invitations/ITInviteVocabulary.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

// Equals the header's depth: the message label starts at y=50 and is 30 high, so the footer begins
// right under it at 80.
constexpr double kTop = 80;  // where the proposal footer starts
// Space left under the footer inside the cell; layoutRows adds it after the footer height when it
// sets the cell frame.
constexpr double kFooterPadding = 14;

// Widths come from the screen, not from the table, so every row is laid out for the full screen
// width.
double screenWidth() { return plat::Screen::current().bounds().width(); }

}  // namespace

ITInviteApplyForCell::ITInviteApplyForCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  const double W = screenWidth();
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 40, 40));
  // Interaction is turned on so the tap recognizer attached to the portrait below can receive
  // touches.
  userImage->setUserInteractionEnabled(true);
  userName = plat::makeView<plat::Label>("userName", Rect(60, 10, 120, 20));
  userSex = plat::makeView<plat::Button>("userSex", Rect(185, 12, 16, 16));
  date = plat::makeView<plat::Label>("date", Rect(60, 32, 120, 16));
  date->setFont(plat::Font::system(12));
  // The message runs from x=60 to 100 points short of the right edge, which leaves room for the
  // 80-point button placed at W - 90.
  messageContent = plat::makeView<plat::Label>("messageContent", Rect(60, 50, W - 160, 30));
  messageContent->setFont(plat::Font::system(13));
  messageContent->setNumberOfLines(2);
  messageContent->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  submitBtn = plat::makeView<ITBaseButton>("submitBtn", Rect(W - 90, 20, 80, 30));
  submitBtn->setTitle(std::string("接受"));
  submitBtn->setTitleColor(plat::Color::whiteColor());
  // With this colour a disabled button shows the dark grey state text from acceptedBtnenabled on
  // its pale background.
  submitBtn->setTitleColor(plat::Color::rgb(50, 50, 50), plat::kControlStateDisabled);
  submitBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  fooltView = plat::makeView<plat::View>("fooltView", Rect(10, kTop, W - 20, 0));
  fooltTimeView = plat::makeView<plat::View>("fooltTimeView", Rect(0, 4, W - 20, kTimeRowHeight));
  // The time row splits W - 36 into two equal labels. With W = 375 each label is 169.5 wide: the
  // start label sits at x=8 and the end label at x=177.5.
  startTime = plat::makeView<plat::Label>("startTime", Rect(8, 0, (W - 36) / 2, kTimeRowHeight));
  stopTime = plat::makeView<plat::Label>("stopTime", Rect(8 + (W - 36) / 2, 0, (W - 36) / 2, kTimeRowHeight));
  fooltTimeView->addSubview(startTime);
  fooltTimeView->addSubview(stopTime);
  // This row starts at y=0; layoutRows moves it under the time row whenever that row is shown.
  fooltSellerView = plat::makeView<plat::View>("fooltSellerView", Rect(0, 0, W - 20, kSellerRowHeight));
  address = plat::makeView<plat::Label>("address", Rect(8, 0, W - 36, kSellerRowHeight));
  fooltSellerView->addSubview(address);
  fooltView->addSubview(fooltTimeView);
  fooltView->addSubview(fooltSellerView);
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{userImage, userName, userSex, date,
                                                                          messageContent, submitBtn, fooltView}) {
    contentView().addSubview(v);
  }
  // The tap is attached only to the portrait, not to the whole row, so only the portrait reports
  // the applicant.
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget([this](plat::GestureRecognizer&) { messageTapClick(); }, this);
  userImage->addGestureRecognizer(tap);
  // A fresh cell starts with both footer rows shown and sized, the same as a model whose
  // invitation leaves both time and place open.
  layoutRows(true, true);
}

std::shared_ptr<ITInviteApplyForCell> ITInviteApplyForCell::cellWithTableView(ITBaseTableView& tableView,
                                                                              plat::IndexPath) {
  // Reuses a queued row with this identifier. The cast gives null for any other cell type, and
  // then a new cell is built. The index path is ignored.
  auto cell = std::dynamic_pointer_cast<ITInviteApplyForCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  return cell ? cell : std::make_shared<ITInviteApplyForCell>();
}

void ITInviteApplyForCell::addTargets(plat::Control::Action action) {
  // A reused row keeps one action, not one per use.
  submitBtn->removeTarget(this, plat::kControlEventTouchUpInside);
  submitBtn->addTarget(std::move(action), plat::kControlEventTouchUpInside, this);
}

// The three invitation fields belong to the invitation, not to the application; they only decide
// which footer rows appear. For example, an invitation with both times and a seller id leads to
// layoutRows(false, false), which gives a 0-high, hidden footer and a 94-point cell.
void ITInviteApplyForCell::setTableViewModel(const ITinviteApplyfor& model, const std::string& inviteStartTime,
                                             const std::string& inviteEndTime, const std::string& inviteSellerId) {
  settraditionModel(model);
  // The button follows this application's own status, so a row reused from another application is
  // reset here.
  acceptedBtnenabled(model.inviteStatus);
  messageContent->setText(model.comment);
  // The day label shows the proposed start as month and day, or stays blank when the applicant
  // proposed no start.
  date->setText(model.startTime.empty() ? std::string() : ITTimeUtil::dateToMMdd(model.startTime));
  // The icon is cleared first, so a reused row shows nothing for any value other than the two
  // exact matches below.
  userSex->setImage(nullptr);
  const std::string sex = model.applicantUser.getterNewSex();
  if (sex == "男") userSex->setImage(plat::Image::named("icon_sex_male"));
  if (sex == "女") userSex->setImage(plat::Image::named("icon_sex_famale"));
  startTime->setText(model.startTime);
  stopTime->setText(model.endTime);
  address->setText(returncitystr(model));
  // A proposal shows only what the applicant had to add: a time where the invitation has none, a place likewise.
  layoutRows(inviteStartTime.empty() || inviteEndTime.empty(), inviteSellerId.empty());
}

void ITInviteApplyForCell::layoutRows(bool timeShown, bool sellerShown) {
  // Always from the layout's heights, so a reused row ends as a fresh one would.
  const double W = screenWidth();
  fooltTimeView->setHidden(!timeShown);
  fooltSellerView->setHidden(!sellerShown);
  // Each row counts its height plus spacing: 24 + 8 for time and 24 + 6 for place, 62 in all. With
  // only the place row the footer is 30, with only the time row 32, and with neither 0.
  double footer = kTimeRowHeight + 8 + kSellerRowHeight + 6;
  if (!timeShown) footer -= kTimeRowHeight + 8;
  if (!sellerShown) footer -= kSellerRowHeight + 6;
  // Stores the footer height in the public field; the two other layout fields are left as they
  // are.
  layoutfooltViewConstraint = footer;
  // The place row sits under the time row at 4 + 24 + 4 = 32 when time is shown; otherwise it sits
  // at the top inset of 4.
  fooltSellerView->setFrame(Rect(0, timeShown ? 4 + kTimeRowHeight + 4 : 4, W - 20, kSellerRowHeight));
  fooltView->setFrame(Rect(10, kTop, W - 20, footer));
  fooltView->setHidden(footer <= 0);
  // The cell's frame height becomes 80 + footer + 14: 156 with both rows and 94 with none.
  setFrame(Rect(0, 0, W, kTop + footer + kFooterPadding));
}

void ITInviteApplyForCell::settraditionModel(const ITinviteApplyfor& model) {
  // A copy of the application is kept for the portrait tap.
  models = model;
  fooltView->layer().setBorderWidth(1);
  fooltView->layer().setBorderColor(plat::Color::rgb(235, 236, 237));
  // Loads the portrait at size kind 1, with the man icon used as its placeholder.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(model.applicantUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(model.applicantUser.userName);
  // Tags the button with the application's id, which travels with the button into whatever action
  // addTargets attached.
  submitBtn->indicate = model.applyforId;
}

void ITInviteApplyForCell::acceptedBtnenabled(const std::string& inviteStatus) {
  // Waiting for the publisher, and any state this client does not know, show the button as laid out (a reused row
  // included): the server decides, and its refusal tells why.
  const std::string text = applicationStatusText(inviteStatus);
  if (inviteStatus == ITInviteStatus::kAudit || text.empty()) {
    submitBtn->setTitle(std::string("接受"));
    submitBtn->setEnabled(true);
    submitBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
    return;
  }
  // Any known state other than waiting shows its own wording on a greyed, disabled button.
  submitBtn->setTitle(text);
  submitBtn->setEnabled(false);
  submitBtn->setBackgroundColor(plat::Color::rgb(244, 241, 238));
}

// Joins province, city and district, each passed through replacestr. Street and seller address are
// appended only when the site names a seller, so a site without a seller id yields the three
// region parts alone.
std::string ITInviteApplyForCell::returncitystr(const ITinviteApplyfor& model) {
  const auto& site = model.KAASite;
  auto part = [](const std::string& text) { return ITStringUtil::replacestr(text); };
  std::string text = part(site.province) + part(site.city) + part(site.district);
  if (!ITStringUtil::stringIsEmpty(site.sellerId)) text += part(site.street) + part(site.sellerAddress);
  return text;
}

void ITInviteApplyForCell::messageTapClick() {
  // The delegate is held weakly, so once its owner is gone the tap does nothing.
  if (auto d = delegate.lock()) d->messageTapdelegate(models.applicantUser.userId);
}
