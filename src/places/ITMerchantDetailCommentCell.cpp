/*
 * Reuses the evaluation row with a two-line limit under its own reuse identifier. It fills the row
 * through the base row's filler, then cuts the text label to fit the fixed 90-point height.
 */
#include "places/ITMerchantDetailCommentCell.h"

#include "core/ITBaseTableView.h"
#include "platform/ui/Label.h"

ITMerchantDetailCommentCell::ITMerchantDetailCommentCell() : ITMerchantCell(kReuseIdentifier, 2) {}

std::shared_ptr<ITMerchantDetailCommentCell> ITMerchantDetailCommentCell::cellWithTableView(ITBaseTableView& tableView,
                                                                                            plat::IndexPath path) {
  // A separate identifier keeps these rows out of the pool of the full-list rows.
  auto cell = std::dynamic_pointer_cast<ITMerchantDetailCommentCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITMerchantDetailCommentCell>();
  if (const auto* model = tableView.index<ITCommentModel>(path)) cell->setTableViewModel(*model);
  return cell;
}

void ITMerchantDetailCommentCell::setTableViewModel(const ITCommentModel& model) {
  setBaseTableViewwModel(model);
  // Two lines at most, within the row's fixed height.
  auto frame = Content->frame();
  // The text starts at y 50, so its height always becomes 40, whatever the base filler measured.
  Content->setFrame(plat::Rect(frame.x(), frame.y(), frame.width(), kHeight - frame.y()));
}
