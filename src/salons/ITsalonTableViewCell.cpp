#include "salons/ITsalonTableViewCell.h"

#include "core/ITBaseTableView.h"
#include "core/ITCommonUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "salons/ITSelectSalonManager.h"

using plat::Rect;

ITsalonTableViewCell::ITsalonTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  const double W = plat::Screen::current().bounds().width();
  themeLbl = plat::makeView<plat::Label>("salonThemeLbl", Rect(10, 8, W - 20, 24));
  timeLbl = plat::makeView<plat::Label>("salonTimeLbl", Rect(10, 36, W - 20, 20));
  passwordCover = plat::makeView<plat::Button>("passwordCover", Rect(0, 0, W, kHeight));
  passwordCover->setTitle(std::string("密码沙龙，点击输入密码"));
  passwordCover->setBackgroundColor(plat::Color::rgb(50, 50, 50, 0.9));
  passwordCover->addTarget(
      [this](plat::Control&) {
        if (auto owner = delegate.lock()) owner->enterThepasswordWithinviteId(inviteId, indexPath);
      },
      plat::kControlEventTouchUpInside, this);
  contentView().addSubview(themeLbl);
  contentView().addSubview(timeLbl);
  contentView().addSubview(passwordCover);
  setFrame(Rect(0, 0, W, kHeight));
}

std::shared_ptr<ITsalonTableViewCell> ITsalonTableViewCell::cellWithsetmodel(ITBaseTableView& tableView,
                                                                             plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITsalonTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITsalonTableViewCell>();
  cell->indexPath = path;
  return cell;
}

void ITsalonTableViewCell::setModels(const ITMyInviteInfo& record) {
  inviteId = record.inviteID;
  themeLbl->setText(record.inviteTitie);
  timeLbl->setText(record.startTime);
  passwordCover->setHidden(!isCovered(record, ITCommonUtil::getUserId()));
}

bool ITsalonTableViewCell::isCovered(const ITMyInviteInfo& record, const std::string& userId) {
  if (!record.isPassword) return false;
  if (record.bidUser.userId == userId && !userId.empty()) return false;
  for (const auto& joined : record.appointmentUserList) {
    if (joined.userId == userId) return false;
  }
  return !ITSelectSalonManager::isUnlocked(record.inviteID, userId);
}
