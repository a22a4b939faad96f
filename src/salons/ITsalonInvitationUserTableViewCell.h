#pragma once
// One user found by the salon invitation page: portrait in a circle, name, sex and certification badges. Main
// thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat
class ITBaseTableView;

class ITsalonInvitationUserTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITsalonInvitationUserTableViewCell";
  static constexpr double kHeight = 70;

  ITsalonInvitationUserTableViewCell();
  static std::shared_ptr<ITsalonInvitationUserTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                               plat::IndexPath path);
  void setUser(const ITUser& user);

  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::Button> userSex;
  std::shared_ptr<plat::View> userAuthControl;
};
