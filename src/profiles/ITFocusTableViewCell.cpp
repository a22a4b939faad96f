/*
 * Builds and fills one row of the follow lists. cellWithTableView reuses a queued cell or makes a
 * new one, picks the separator scheme from the table's style, and fills the row from the ITUser at
 * the index through setFansModels or setFocusModels. Both copy the user into the cell, set the
 * picture, name and meeting count through setView, and set the follow button's images through
 * buttonImages. A tap on the button is passed, with the cell itself, to the delegate page if that
 * page still exists; the cell also keeps its indexPath for the page.
 */
#include "profiles/ITFocusTableViewCell.h"

#include <cstdio>

#include "core/ITBaseTableView.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

namespace {

constexpr int kPortraitSize = 0;
constexpr double kButtonWidth = 60, kButtonHeight = 26;

}  // namespace

ITFocusTableViewCell::ITFocusTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Every width below follows the screen; for example, on a 375-wide screen both labels are 225
  // wide (375 - 150).
  const double W = plat::Screen::current().bounds().width();
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  setFrame(Rect(0, 0, W, kRowHeight));
  // The 44-high picture at y 8 leaves 8 above and 8 below it in the 60-high row.
  userImageView = plat::makeView<plat::ImageView>("userImageView", Rect(10, 8, 44, 44));
  userNameLbl = plat::makeView<plat::Label>("userNameLbl", Rect(64, 10, W - 150, 20));
  userNameLbl->setFont(plat::Font::system(15));
  meetCountLbl = plat::makeView<plat::Label>("meetCountLbl", Rect(64, 32, W - 150, 18));
  meetCountLbl->setFont(plat::Font::system(12));
  meetCountLbl->setTextColor(plat::Color::rgb(153, 153, 153));
  // The button is centred in height: (60 - 26) / 2 = 17, and it ends 10 from the right edge.
  fouceBtn = plat::makeView<plat::Button>(
      "fouceBtn", Rect(W - kButtonWidth - 10, (kRowHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight));
  // A half-point line on the row's bottom edge, from y 59.5, inset 10 on the left.
  lineView = plat::makeView<plat::View>("lineView", Rect(10, kRowHeight - 0.5, W - 10, 0.5));
  lineView->setBackgroundColor(plat::Color::rgb(221, 221, 221));
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{userImageView, userNameLbl, meetCountLbl,
                                                                          fouceBtn, lineView}) {
    contentView().addSubview(v);
  }
  fouceBtn->addTarget([this](plat::Control&) { fouceBtnSender(); }, plat::kControlEventTouchUpInside, this);
}

std::shared_ptr<ITFocusTableViewCell> ITFocusTableViewCell::cellWithTableView(
    ITBaseTableView& tableView, plat::IndexPath indexPath, const std::shared_ptr<ITFocusTableViewCellDelegate>& page,
    const std::string& type) {
  // The cast yields null both when nothing is queued and when the queued cell is of another type,
  // and a new cell is made in either case.
  auto cell = std::dynamic_pointer_cast<ITFocusTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITFocusTableViewCell>();
  // The grouped list draws its own separators; the plain search list has none, so the row draws its line.
  const bool grouped = tableView.style() == plat::TableViewStyle::Grouped;
  cell->lineView->setHidden(grouped);
  // The table's separator style is set again on every call, so it always follows the table's
  // current style.
  tableView.setSeparatorStyle(grouped ? plat::TableViewCellSeparatorStyle::SingleLine
                                      : plat::TableViewCellSeparatorStyle::None);
  // With no user at the index, the row's views keep whatever they showed before.
  if (const ITUser* user = tableView.index<ITUser>(indexPath)) {
    if (type == "fans") {
      cell->setFansModels(*user);
    } else {
      cell->setFocusModels(*user);
    }
  }
  cell->indexPath = indexPath;
  // Only a weak reference is kept, so the row does not keep the page alive.
  cell->delegate = page;
  return cell;
}

// In the fans list the two images swap with isFocusMe, so the pressed image is always the normal
// image of the other state. In the follow list isCancelFocusMe picks one of two pairs, and when it
// is set and isFocusMe is not, both images are the same.
std::pair<std::string, std::string> ITFocusTableViewCell::buttonImages(bool fansList, const ITUser& user) {
  if (fansList) {
    return user.isFocusMe ? std::pair<std::string, std::string>{"fans_btn_focus_each", "fans_btn_ta_focus_highlight"}
                          : std::pair<std::string, std::string>{"fans_btn_ta_focus_highlight", "fans_btn_focus_each"};
  }
  if (!user.isCancelFocusMe) {
    return user.isFocusMe
               ? std::pair<std::string, std::string>{"fans_btn_focus_each", "fans_btn_ta_focus_highlight"}
               : std::pair<std::string, std::string>{"fans_btn_focus_ta_highlight", "fans_btn_focus_ta_nomal"};
  }
  return user.isFocusMe ? std::pair<std::string, std::string>{"fans_btn_ta_focus_nomal", "fans_btn_focus_each"}
                        : std::pair<std::string, std::string>{"fans_btn_focus_ta_nomal", "fans_btn_focus_ta_nomal"};
}

void ITFocusTableViewCell::setFocusModels(const ITUser& user) {
  focusModels = user;
  setView(user);
  showButton(false, user);
}

void ITFocusTableViewCell::setFansModels(const ITUser& user) {
  fansModels = user;
  setView(user);
  showButton(true, user);
}

void ITFocusTableViewCell::setView(const ITUser& user) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, kPortraitSize),
                                plat::Image::named("icon_user_man"), userImageView);
  userNameLbl->setText(user.userName);
  char count[48];
  // The count is widened to long long to match %lld; the 48-byte buffer cuts off anything longer.
  std::snprintf(count, sizeof count, "见面%lld次", static_cast<long long>(user.meetingTimes));
  meetCountLbl->setText(count);
  // Named by the person, so that each row's button can be told apart on the screen.
  fouceBtn->setIdentifier("fouceBtn-" + user.userId);
}

void ITFocusTableViewCell::showButton(bool fansList, const ITUser& user) {
  auto [normal, highlighted] = buttonImages(fansList, user);
  fouceBtn->setImage(plat::Image::named(normal), plat::kControlStateNormal);
  fouceBtn->setImage(plat::Image::named(highlighted), plat::kControlStateHighlighted);
}

void ITFocusTableViewCell::fouceBtnSender() {
  // Does nothing once the page is gone.
  if (auto page = delegate.lock()) page->itFocusTableViewCellDelegateBtnSender(*this);
}
