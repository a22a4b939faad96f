/*
 * Builds and fills one row of the message centre: a round portrait whose tap hands the sender's id
 * to the delegate, the sender's name, the date, two lines of text, and a button area at the right.
 * setupdateWith picks the buttons from the message's type and status. A pending information
 * request gets agree and refuse, a pending answerable request gets accept, and a settled one gets
 * a status button with no action. placeParts sizes the text to whatever width the buttons leave.
 * In edit mode layoutSubviews shifts the content right and setEditing slides a check mark in or
 * out.
 */
#include "messages/ITmessageViewCell.h"

#include "core/ITBaseButton.h"
#include "core/ITBaseTableView.h"
#include "core/ITTimeUtil.h"
#include "core/ITToolView.h"
#include "invitations/ITInviteVocabulary.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using plat::Rect;

namespace {

constexpr double kPortrait = 45;
constexpr double kTextX = 65;
constexpr double kMargin = 10;
// How far the row's content moves right for the check mark in edit mode.
constexpr double kEditIndent = 41;
constexpr auto kCheckMove = std::chrono::milliseconds(300);

// The request types that offer a single accept button while pending. Information requests are
// tested separately, because they get two buttons.
bool answers(const std::string& type) {
  return type == messages::kRequestAppointment || type == messages::kInvitation || type == messages::kCancel ||
         type == messages::kRequestSalonAppointment || type == messages::kInvitationSalon;
}

// Where an answered request stands, or one that what it concerns settled without an answer (no longer to be answered,
// or called off), in the words the other pages use for that: an application's, or a request to cancel one, as the
// publisher's applications page shows it, an invitation's or a salon's as its invitee's page does. Empty for any
// other word.
std::string settledText(const ITMessageInfo& model) {
  // Accepted and refused read the same for every type. Any status other than invalid or cancel
  // yields an empty text, and so no button.
  if (model.status == messages::kStatusAccepted) return "已接受";
  if (model.status == messages::kStatusFails) return "已拒绝";
  if (model.status != ITInviteStatus::kInvalid && model.status != ITInviteStatus::kCancel) return std::string();
  if (model.type == messages::kRequestAppointment || model.type == messages::kRequestSalonAppointment ||
      model.type == messages::kCancel) {
    return applicationStatusText(model.status);
  }
  if (model.type == messages::kInvitation || model.type == messages::kInvitationSalon) {
    // A record holding only the status lets the invitee page's wording be reused. No text there
    // becomes empty, and so no button.
    ITMyInviteInfo record;
    record.status = model.status;
    return statusText(ITStatusView::AttendeePage, record, "").value_or("");
  }
  return std::string();
}

}  // namespace

ITmessageViewCell::ITmessageViewCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  userImageView = plat::makeView<plat::View>("userImageView", Rect(kMargin, 12, kPortrait, kPortrait));
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(0, 0, kPortrait, kPortrait));
  userImage->layer().setCornerRadius(kPortrait / 2);
  userImage->setClipsToBounds(true);
  userImage->setUserInteractionEnabled(true);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget(
      [this](plat::GestureRecognizer&) {
        // models is read at tap time, so a reused cell reports the sender it currently shows.
        // Nothing happens once the delegate is gone.
        if (auto d = delegate.lock()) d->messageTapdelegate(models.fromId);
      },
      this);
  userImage->addGestureRecognizer(tap);
  userImageView->addSubview(userImage);
  userName = plat::makeView<plat::Label>("userName", Rect(kTextX, 10, 150, 20));
  userName->setFont(plat::Font::system(15));
  messageDate = plat::makeView<plat::Label>("messageDate", Rect(0, 10, 85, 20));
  messageDate->setFont(plat::Font::system(12));
  messageDate->setTextAlignment(plat::TextAlignment::Right);
  content = plat::makeView<plat::Label>("content", Rect(kTextX, 32, 200, 34));
  content->setFont(plat::Font::system(13));
  content->setNumberOfLines(2);
  content->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  btnContentView = plat::makeView<plat::View>("btnContentView", Rect(0, 36, 0, kButtonHeight));
  for (const auto& part : {userImageView, std::static_pointer_cast<plat::View>(userName),
                           std::static_pointer_cast<plat::View>(messageDate),
                           std::static_pointer_cast<plat::View>(content), btnContentView}) {
    contentView().addSubview(part);
  }
}

std::shared_ptr<ITmessageViewCell> ITmessageViewCell::cellWithBaseTableView(ITBaseTableView& table,
                                                                            plat::IndexPath path) {
  // A queued cell of another class fails the cast, and a new cell is built instead.
  auto cell = std::dynamic_pointer_cast<ITmessageViewCell>(table.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITmessageViewCell>();
  cell->btnContentView->removeAllSubviews();
  // With no record at this path, the cell keeps what it last showed; only its buttons are cleared.
  if (const auto* model = table.index<ITMessageInfo>(path)) cell->setTableViewModel(*model);
  return cell;
}

void ITmessageViewCell::setTableViewModel(const ITMessageInfo& model) { setupdateWith(model); }

void ITmessageViewCell::setupdateWith(const ITMessageInfo& model) {
  models = model;
  // Messages from the system sender fall back to a different placeholder image while the portrait
  // loads.
  const bool system = model.fromUser.userName == messages::kSystemSenderName;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(model.fromUser.portrait, 1),
                                plat::Image::named(system ? "icon_message_zintra_default" : "icon_user_man"),
                                userImage);
  userName->setText(model.fromUser.userName);
  // An empty time shows no date instead of being formatted.
  messageDate->setText(model.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(model.time));
  content->setText(model.content);

  // Clearing first stops a reused row from keeping the previous message's buttons. A width of 0
  // lets the text run to the margin.
  btnContentView->removeAllSubviews();
  btnContentViewLayout = 0;
  const bool look = model.type == messages::kRequestLookInformation;
  if (look || answers(model.type)) {
    // Only a pending status offers the answer buttons.
    if (model.status == messages::kStatusAudit) {
      if (look) {
        addButton("consentBtn", "同意", "icon_btn3_highlight", 0, &ITmessageViewCellDelegate::consentbuttonTapelegate);
        addButton("repulseBtn", "拒绝", "icon_btn_enabled", kSecondButtonX,
                  &ITmessageViewCellDelegate::repulsebuttonTapelegate);
        // The area spans from 0 to the far edge of the second button.
        btnContentViewLayout = kSecondButtonX + kButtonWidth;
      } else {
        addButton("acceptBtn", "接受", "icon_btn3_normal", 0, &ITmessageViewCellDelegate::acceptbuttonTapdelegate);
        btnContentViewLayout = kButtonWidth;
      }
    } else if (const std::string settled = settledText(model); !settled.empty()) {
      // A null answer leaves the no-op action in place, so the status button only shows the
      // settled text.
      addButton("statusBtn", settled, "icon_btn_enabled", 0, nullptr);
      btnContentViewLayout = kButtonWidth;
    }
  }
  placeParts();
}

void ITmessageViewCell::addButton(const std::string& identifier, const std::string& title, const std::string& image,
                                  double x, void (ITmessageViewCellDelegate::*answer)(ITBaseButton&)) {
  plat::Control::Action action = [](plat::Control&) {};
  if (answer) {
    action = [this, answer](plat::Control& sender) {
      auto* button = dynamic_cast<ITBaseButton*>(&sender);
      // The answer is called through the member pointer on the delegate. Nothing happens when the
      // delegate is gone or the sender is not an ITBaseButton.
      if (auto d = delegate.lock(); d && button) (d.get()->*answer)(*button);
    };
  }
  auto button = ITToolView::messageInfoBtnWithTargets(std::move(action), title, image);
  button->setIdentifier(identifier);
  button->setFrame(Rect(x, 0, kButtonWidth, kButtonHeight));
  // Set after models was stored, so each button holds the message it was built for.
  button->obj = models;
  btnContentView->addSubview(button);
}

void ITmessageViewCell::placeParts() {
  const double width = contentView().bounds().width();
  messageDate->setFrame(Rect(width - 85 - kMargin, 10, 85, 20));
  // The area is anchored to the right margin. For example, with a width of 320 and no buttons it
  // sits at x 310 with width 0.
  btnContentView->setFrame(Rect(width - kMargin - btnContentViewLayout, 36, btnContentViewLayout, kButtonHeight));
  // With buttons, the text stops 5 short of them. With none, a width of 320 gives the text 320 −
  // 10 − 65 = 245.
  const double textRight = btnContentViewLayout > 0 ? width - kMargin - btnContentViewLayout - 5 : width - kMargin;
  content->setFrame(Rect(kTextX, 32, std::max(0.0, textRight - kTextX), 34));
}

void ITmessageViewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  if (isEditing()) {
    Rect f = contentView().frame();
    // The shift is applied after the base layout so it is not undone. The width is clamped at 0
    // for narrow rows.
    contentView().setFrame(Rect(f.x() + kEditIndent, f.y(), std::max(0.0, f.width() - kEditIndent), f.height()));
  }
  placeParts();
}

void ITmessageViewCell::setEditing(bool editing, bool animated) {
  // Returning on an unchanged state keeps the check mark from being animated again.
  if (editing == isEditing()) return;
  plat::TableViewCell::setEditing(editing, animated);
  // Before the row is laid out its height is 0, so half the row height stands in for the middle.
  const double middle = bounds().height() > 0 ? bounds().height() / 2 : kRowHeight / 2;
  if (editing) {
    setSelectionStyle(plat::TableViewCellSelectionStyle::None);
    userName->setBackgroundColor(plat::Color::clear());
    messageDate->setBackgroundColor(plat::Color::clear());
    content->setBackgroundColor(plat::Color::clear());
    // The check mark is built once per cell, parked left of the row and transparent, and then
    // reused.
    if (!checkImageView) {
      checkImageView = plat::makeView<plat::ImageView>("checkImageView", Rect(-kCheckSize, 0, kCheckSize, kCheckSize));
      checkImageView->setImage(plat::Image::named("message_check_uncheck"));
      checkImageView->setAlpha(0);
      addSubview(checkImageView);
    }
    // Reapplying checked makes the image match the state the cell already holds.
    setChecked(checked);
    // The mark starts just off the left edge and then slides to kCheckCenterX while fading in.
    checkImageView->setCenter({-kCheckSize / 2, middle});
    setCheckImageViewCenter({kCheckCenterX, middle}, 1, animated);
  } else {
    setSelectionStyle(plat::TableViewCellSelectionStyle::Default);
    // Leaving edit mode slides the mark back off the edge and fades it out. A cell that never
    // edited has none to move.
    if (checkImageView) setCheckImageViewCenter({-kCheckSize / 2, middle}, 0, animated);
  }
}

void ITmessageViewCell::setChecked(bool value) {
  checked = value;
  if (checkImageView) {
    checkImageView->setImage(plat::Image::named(checked ? "message_check_checked" : "message_check_uncheck"));
  }
}

void ITmessageViewCell::setCheckImageViewCenter(plat::Point center, double alpha, bool animated) {
  if (!checkImageView) return;
  // The view is captured by shared pointer, so it stays alive for the whole animation.
  auto move = [view = checkImageView, center, alpha] {
    view->setCenter(center);
    view->setAlpha(alpha);
  };
  if (!animated) return move();
  plat::View::animate(kCheckMove, std::chrono::milliseconds(0), plat::kAnimationCurveEaseInOut, move);
}
