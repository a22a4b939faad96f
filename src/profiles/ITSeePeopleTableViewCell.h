#pragma once
// A person found by the people searches: picture, name, sex, certification badges and distance. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITBaseTableView;

class ITSeePeopleTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITSeePeopleTableViewCell";
  static constexpr double kRowHeight = 70;

  ITSeePeopleTableViewCell();
  // The owning page is only remembered; the row tells it nothing.
  static std::shared_ptr<ITSeePeopleTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                     plat::IndexPath indexPath,
                                                                     const std::shared_ptr<void>& baseViewController);
  void setModels(const ITUser& user);

  ITUser models;
  std::weak_ptr<void> delegate;
  std::shared_ptr<plat::ImageView> userImageView, userSexImageView;
  std::shared_ptr<plat::Label> userNameLbl, distanceLbl;
  std::shared_ptr<plat::View> certificationView;
};
