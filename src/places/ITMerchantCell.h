#pragma once
// One venue evaluation as a list row: the author's portrait, name and day, the stars of the score and the text,
// which grows the row as far as it needs. The merchant page's preview row is the same row held to two lines of
// text (ITMerchantDetailCommentCell). Main thread only.

#include <memory>

#include "invitations/ITCommentModel.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITMerchantCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITMerchantCell";
  // The row without its text.
  static constexpr double kFixedHeight = 56;
  static constexpr double kPortraitWidth = 60;

  ITMerchantCell();
  static std::shared_ptr<ITMerchantCell> cellWithBaseTableView(ITBaseTableView& tableView, plat::IndexPath path);
  void setBaseTableViewwModel(const ITCommentModel& model);
  // The row's height once filled.
  double rowHeight() const { return rowHeight_; }

  std::shared_ptr<plat::View> commentView;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::Label> time;
  std::shared_ptr<plat::Label> Content;

 protected:
  ITMerchantCell(const char* reuseIdentifier, int contentLines);
  void prepareForReuse() override;

 private:
  int contentLines_;
  double rowHeight_ = kFixedHeight;
};
