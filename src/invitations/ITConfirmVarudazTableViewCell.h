#pragma once
// One confirmed participant: portrait, user name, sex icon and certification badges. Main thread only.

#include <memory>

#include "invitations/ITinviteApplyfor.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat
class ITBaseTableView;

class ITConfirmVarudazTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITConfirmVarudazTableViewCell";
  static constexpr double kHeight = 60;

  ITConfirmVarudazTableViewCell();
  // A reused row loses the badges of the row it showed before.
  static std::shared_ptr<ITConfirmVarudazTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                          plat::IndexPath path);
  void setModels(const ITinviteApplyfor& model);

  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::Label> userName;
  double userNameWidthLayoutConstraint = 0;
  std::shared_ptr<plat::View> userInfoView;
  std::shared_ptr<plat::ImageView> userSexImageView;
  std::shared_ptr<plat::View> userAuthControl;
};
