#pragma once
// The home list's invitation row, as far as the invitation search needs it until the home pages build it: the
// theme, the publisher and the start time. Main thread only.

#include <memory>

#include "core/ITBaseTableView.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

class ITHomeinfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITHomeinfoCell";
  static constexpr double kHeight = 70;

  ITHomeinfoCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
    const double W = plat::Screen::current().bounds().width();
    themeLbl = plat::makeView<plat::Label>("homeThemeLbl", plat::Rect(10, 8, W - 20, 24));
    detailLbl = plat::makeView<plat::Label>("homeDetailLbl", plat::Rect(10, 36, W - 20, 20));
    contentView().addSubview(themeLbl);
    contentView().addSubview(detailLbl);
    setFrame(plat::Rect(0, 0, W, kHeight));
  }
  static std::shared_ptr<ITHomeinfoCell> cellWithTableView(ITBaseTableView& tableView) {
    auto cell = std::dynamic_pointer_cast<ITHomeinfoCell>(tableView.dequeueReusableCell(kReuseIdentifier));
    return cell ? cell : std::make_shared<ITHomeinfoCell>();
  }
  void setInvite(const ITMyInviteInfo& record) {
    themeLbl->setText(record.inviteTitie);
    detailLbl->setText(record.user.userName + " " + record.startTime);
  }

  std::shared_ptr<plat::Label> themeLbl, detailLbl;
};
