#pragma once
// One invitation, salon or person of the nearby map's list: the publisher's portrait, sex and name, the place's
// address (the person's region for a person entry), "等待加入" for an invitation, the distance and the publisher's
// stars. Main thread only.

#include <memory>

#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITNearbyCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITNearbyCell";
  static constexpr double kHeight = 80;

  ITNearbyCell();
  static std::shared_ptr<ITNearbyCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path);
  void setModel(const ITMyInviteInfo& entry);

  ITMyInviteInfo model;
  std::shared_ptr<plat::ImageView> cellImage;
  std::shared_ptr<plat::Label> cellName, cellAddress, cellStatus, cellmeter;
  std::shared_ptr<plat::View> cellgrade;
  std::shared_ptr<plat::Button> genderView;

 protected:
  void prepareForReuse() override;
};
