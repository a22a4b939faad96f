#pragma once
// The one row of every salon list: the theme, the speaker seat (free or held, with its portrait and name), the bid
// in digit boxes with the auction's state, the attendees over the seats with the first six faces, the venue's
// address, the time and the distance; and, for a password salon that this user has not unlocked on this phone, a
// cover whose tap asks the owning page for the password. The row computes its own height from what it shows: read
// it from the frame after filling. The unlock store only hides the cover; whether one may see or join a salon stays
// the server's. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TableViewCell.h"

class ITBaseTableView;

namespace plat {
class Button;
class ImageView;
class Label;
class View;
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
  // The row as laid out before any filling: its height and those of the speaker and attendee areas.
  static constexpr double kHeight = 300;
  static constexpr double kSpeakerHeight = 90;
  static constexpr double kInviteHeight = 100;
  static constexpr double kCountLineHeight = 30;
  static constexpr int kFaceColumns = 6;
  static constexpr int kFaceMargin = 21;

  ITsalonTableViewCell();
  // A row of the table's reuse queue, reset to the layout values, or a new one; empty.
  static std::shared_ptr<ITsalonTableViewCell> cellWithTable(ITBaseTableView& tableView);
  // The same, filled with the table's record at the path.
  static std::shared_ptr<ITsalonTableViewCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path);
  // An empty row for a caller that keeps its records elsewhere and fills the row itself.
  static std::shared_ptr<ITsalonTableViewCell> cellWithsetmodel(ITBaseTableView& tableView, plat::IndexPath path);
  void setModels(const ITMyInviteInfo& record);
  // The row height after filling.
  double height() const;

  // The cover shows: a password salon, not unlocked here by this user, who neither published it, joined it nor holds
  // the bid.
  static bool isCovered(const ITMyInviteInfo& record, const std::string& userId);
  // The cover's action: asks the delegate, when there is one, for the salon's password.
  void enterThepassword();
  // Redraws the row of the table that holds the salon of this id now, wherever it moved (its cover follows the
  // unlock store), and answers its record; nothing when the table no longer holds it.
  static std::optional<ITMyInviteInfo> reloadSalon(ITBaseTableView& tableView, const std::string& inviteId);

  std::weak_ptr<ITsalonTableViewCellDelegate> delegate;
  plat::IndexPath indexPath{};
  std::string inviteId;
  ITMyInviteInfo models;

  std::shared_ptr<plat::Label> inviteTitieLabel;
  std::shared_ptr<plat::View> keynoteSpeakerView, emptyThespeakerView, ThespeakerView, userImageView;
  std::shared_ptr<plat::ImageView> user_ImageView;
  std::shared_ptr<plat::Label> userNameLabel, keynotespeakerLabel;
  std::shared_ptr<plat::View> priceView;
  std::shared_ptr<plat::View> statusAucationView, statusAucationEndView;
  std::shared_ptr<plat::ImageView> statusImageView;
  std::shared_ptr<plat::Label> statusLabel, statusEndLabel;
  std::shared_ptr<plat::View> inviteContentView, inviteCountContentView, inviteCountView;
  std::shared_ptr<plat::Label> inviteCountLabel;
  std::shared_ptr<plat::View> addressTopLineView;
  std::shared_ptr<plat::Button> addressButtonLabel, timeButtonLabel, distanceButtonLabel;
  std::shared_ptr<plat::View> passWordcoverView;
  std::shared_ptr<plat::Button> passwordCover;

  // The speaker and attendee area heights of this filling.
  double layoutkeynoteSpeakerConstraint = kSpeakerHeight;
  double layoutInviteCountView = kInviteHeight;
  double layoutPriceViewConstraint = 0;

 private:
  void reset();
  void setConfirmInvite(const std::vector<ITUser>& attendees);
  void layoutRow();
  double rowHeight_ = kHeight;
};

// The fixed picture row at the second place of the speaker-salon list, leading to the bid ranking.
class ITAdvertisingTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITAdvertisingTableViewCell";

  ITAdvertisingTableViewCell();
  static std::shared_ptr<ITAdvertisingTableViewCell> cellWithTable(ITBaseTableView& tableView);
  static std::shared_ptr<ITAdvertisingTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                       plat::IndexPath path);
  // Keeps the record (not shown); the row is half the screen's width plus 8 high.
  void setModels(const ITMyInviteInfo& record);
  double height() const;

  ITMyInviteInfo models;
  std::shared_ptr<plat::ImageView> advertisingImageView;
};
