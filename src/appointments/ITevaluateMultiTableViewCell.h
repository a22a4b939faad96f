#pragma once
// One applicant on the multi-person evaluation list: portrait, name, sex, badges and the evaluate button ("评价"
// while open, "已完成" and untouchable once given); in choosing mode a round check mark. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseButton.h"
#include "invitations/ITinviteApplyfor.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat
class ITBaseTableView;

class ITevaluateMultiTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITevaluateMultiTableViewCell";
  static constexpr double kHeight = 60;

  ITevaluateMultiTableViewCell();
  static std::shared_ptr<ITevaluateMultiTableViewCell> cellWithTableView(ITBaseTableView& tableView,
                                                                         plat::IndexPath path);
  void addTargets(plat::Control::Action action);
  void setModel(const ITinviteApplyfor& model);
  // choosing: the page is in choosing mode and this row may be chosen.
  void setChoosing(bool choosing);
  void setChecked(bool checked);
  bool checked() const { return checked_; }

  std::shared_ptr<plat::ImageView> userImage, checkMark;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::Button> userSex;
  std::shared_ptr<plat::View> userAuthControl;
  std::shared_ptr<ITBaseButton> evaluateOperateBtn;

 private:
  bool checked_ = false;
  bool choosing_ = false;
};
