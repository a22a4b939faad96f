#pragma once
// The row of an invitation that is not a salon, in the home search and the invitation search: the publisher
// (portrait, name, sex, certification badges) in a bordered body, the theme on as many lines as it needs, the
// venue's address, the time, the message count and the distance. Its height follows the theme: read it from the
// frame (or height()) after filling. Main thread only.

#include <memory>

#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITHomeinfoCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITHomeinfoCell";
  // The row with an empty theme.
  static constexpr double kBaseHeight = 140;

  ITHomeinfoCell();
  // A row of the table's reuse queue or a new one; the path is not used.
  static std::shared_ptr<ITHomeinfoCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path = {});
  void setInvite(const ITMyInviteInfo& record);
  double height() const { return height_; }

  ITMyInviteInfo invite;
  std::shared_ptr<plat::View> bodyVIew, headView;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::Button> userSex;
  std::shared_ptr<plat::View> userAuthControl;
  std::shared_ptr<plat::Label> middleLabel;
  std::shared_ptr<plat::Button> addressinfo, datebtn, comment, distance;

 private:
  double height_ = kBaseHeight;
};
