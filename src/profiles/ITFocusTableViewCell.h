#pragma once
// A row of the follow lists: the person's picture, name and meeting count, and the follow button whose images tell
// whether the two follow each other. Main thread only.

#include <memory>
#include <string>
#include <utility>

#include "accounts/ITUser.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITBaseTableView;
class ITFocusTableViewCell;

class ITFocusTableViewCellDelegate {
 public:
  virtual ~ITFocusTableViewCellDelegate() = default;
  virtual void itFocusTableViewCellDelegateBtnSender(ITFocusTableViewCell& cell) = 0;
};

class ITFocusTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITFocusTableViewCell";
  static constexpr double kRowHeight = 60;

  ITFocusTableViewCell();

  // type "fans" for the fans list, anything else ("focus") for the people the user follows.
  static std::shared_ptr<ITFocusTableViewCell> cellWithTableView(
      ITBaseTableView& tableView, plat::IndexPath indexPath, const std::shared_ptr<ITFocusTableViewCellDelegate>& page,
      const std::string& type);
  // The follow button's normal and highlighted images for a person of one of the lists.
  static std::pair<std::string, std::string> buttonImages(bool fansList, const ITUser& user);

  void setFocusModels(const ITUser& user);
  void setFansModels(const ITUser& user);
  void setView(const ITUser& user);
  void fouceBtnSender();

  ITUser focusModels;
  ITUser fansModels;
  plat::IndexPath indexPath;
  std::weak_ptr<ITFocusTableViewCellDelegate> delegate;
  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::Label> userNameLbl, meetCountLbl;
  std::shared_ptr<plat::Button> fouceBtn;
  std::shared_ptr<plat::View> lineView;

 private:
  void showButton(bool fansList, const ITUser& user);
};
