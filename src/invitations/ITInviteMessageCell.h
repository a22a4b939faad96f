#pragma once
// One invitation message as a row: the author's portrait and name, the day, the text and how many replied. Two
// variants: the full list's, which grows to the whole text, and the previews', which keeps its height and shows two
// lines. A tap on the portrait tells the delegate whose it is. Main thread only.

#include <memory>

#include "invitations/ITCommentModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class ImageView;
}
class ITBaseTableView;

// Told which user's portrait was tapped in a row.
class ITMessageCellDelegate {
 public:
  virtual ~ITMessageCellDelegate() = default;
  virtual void messageTapdelegate(const std::string& userId) = 0;
};

class ITInviteMessageCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITInviteMessageCell";
  static constexpr double kHeight = 90;
  static constexpr double kPortraitWidth = 60;

  ITInviteMessageCell();
  // The list's variant: the entry of the list at the path, the whole text.
  static std::shared_ptr<ITInviteMessageCell> cellWithBaseTableView(ITBaseTableView& tableView, plat::IndexPath path);
  // The previews' variant: the caller gives the message with setTableViewModel.
  static std::shared_ptr<ITInviteMessageCell> cellWithTableView(plat::TableView& tableView, plat::IndexPath path);

  void setBaseTableViewwModel(const ITCommentModel& model);
  void setTableViewModel(const ITCommentModel& model);
  void setupdateWith(const ITCommentModel& model);
  void userImageTap();

  std::weak_ptr<ITMessageCellDelegate> delegate;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName, messageContent, date, repliesCount;

 private:
  ITCommentModel models;
};
