#pragma once
// One person found by the home search and the user search: portrait, name, the icon of the sex and the
// certification badges, 80 points high. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITHomeUserCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITHomeUserCell";
  static constexpr double kHeight = 80;

  ITHomeUserCell();
  // Gives the table single-line separators first; a row of its reuse queue or a new one. The path is not used.
  static std::shared_ptr<ITHomeUserCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path = {});
  void setUser(const ITUser& value);

  // The person's part of a row, shared with the invitation row: the portrait of size 1 over the man placeholder,
  // the name, the sex icon for "男" and "女" only (none otherwise, also over an earlier person's), and the badges
  // in place of the earlier ones on a clear background.
  static void fillUser(const ITUser& user, const std::shared_ptr<plat::ImageView>& image, plat::Label& name,
                       plat::Button& sex, plat::View& badges);

  ITUser user;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::Button> userSex;
  std::shared_ptr<plat::View> userauthentication;
};
