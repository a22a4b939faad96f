#pragma once
// The salon row, as far as the invitation search needs it until the salon pages build it: the salon's theme and
// time, and for a password salon this user has not unlocked on this phone a cover whose tap asks for the password.
// The unlock store only hides the cover; whether one may see or join a salon stays the server's. Main thread only.

#include <memory>
#include <string>

#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TableViewCell.h"

class ITBaseTableView;

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITsalonTableViewCellDelegate {
 public:
  virtual ~ITsalonTableViewCellDelegate() = default;
  // The cover of this row was tapped.
  virtual void enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath path) = 0;
};

class ITsalonTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITsalonTableViewCell";
  static constexpr double kHeight = 70;

  ITsalonTableViewCell();
  static std::shared_ptr<ITsalonTableViewCell> cellWithsetmodel(ITBaseTableView& tableView, plat::IndexPath path);
  void setModels(const ITMyInviteInfo& record);

  // The cover shows: a password salon, not unlocked here by this user, who neither joined nor holds the bid.
  static bool isCovered(const ITMyInviteInfo& record, const std::string& userId);

  std::weak_ptr<ITsalonTableViewCellDelegate> delegate;
  plat::IndexPath indexPath{};
  std::string inviteId;
  std::shared_ptr<plat::Label> themeLbl, timeLbl;
  std::shared_ptr<plat::Button> passwordCover;
};
