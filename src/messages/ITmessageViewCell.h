#pragma once
// One message of the message centre as a list row: the sender's picture (a tap names the sender to the delegate),
// name, day and text, the answer buttons its type and state offer (each carrying its record), and the check mark of
// the centre's edit mode. Main thread only.

#include <memory>
#include <string>

#include "messages/ITMessageInfo.h"
#include "platform/ui/Object.h"
#include "platform/ui/TableView.h"

class ITBaseButton;
class ITBaseTableView;

namespace plat {
class ImageView;
class Label;
}  // namespace plat

// The centre, answering a row: the sender's picture, "接受", "同意" and "拒绝". A button's place in the list stands
// for the touch that tapped it.
class ITmessageViewCellDelegate {
 public:
  virtual ~ITmessageViewCellDelegate() = default;
  virtual void messageTapdelegate(const std::string& userId) = 0;
  virtual void acceptbuttonTapdelegate(ITBaseButton& button) = 0;
  virtual void consentbuttonTapelegate(ITBaseButton& button) = 0;
  virtual void repulsebuttonTapelegate(ITBaseButton& button) = 0;
};

class ITmessageViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITmessageViewCell";
  static constexpr double kRowHeight = 70;
  static constexpr double kButtonWidth = 60, kButtonHeight = 29;
  // "拒绝" beside "同意".
  static constexpr double kSecondButtonX = 65;
  static constexpr double kCheckCenterX = 20.5;
  static constexpr double kCheckSize = 23;

  ITmessageViewCell();
  // A reused row loses its old buttons before it is filled with the list's record of the path.
  static std::shared_ptr<ITmessageViewCell> cellWithBaseTableView(ITBaseTableView& table, plat::IndexPath path);
  void setTableViewModel(const ITMessageInfo& model);
  void setupdateWith(const ITMessageInfo& model);

  void setEditing(bool editing, bool animated = false) override;
  void setChecked(bool value);
  void setCheckImageViewCenter(plat::Point center, double alpha, bool animated);
  void layoutSubviews() override;

  ITMessageInfo models;
  std::shared_ptr<plat::View> userImageView;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName, messageDate, content;
  std::shared_ptr<plat::View> btnContentView;
  double btnContentViewLayout = 0;
  std::shared_ptr<plat::ImageView> checkImageView;
  bool checked = false;
  plat::WeakRef<ITmessageViewCellDelegate> delegate;

 private:
  void addButton(const std::string& identifier, const std::string& title, const std::string& image, double x,
                 void (ITmessageViewCellDelegate::*answer)(ITBaseButton&));
  void placeParts();
};
