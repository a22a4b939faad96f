#pragma once
// One evaluation of the merchant page's preview: the list row held to two lines of text and its fixed height.
// Main thread only.

#include <memory>

#include "places/ITMerchantCell.h"

class ITMerchantDetailCommentCell : public ITMerchantCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITMerchantDetailCommentCell";
  static constexpr double kHeight = 90;

  ITMerchantDetailCommentCell();
  static std::shared_ptr<ITMerchantDetailCommentCell> cellWithTableView(ITBaseTableView& tableView,
                                                                        plat::IndexPath path);
  void setTableViewModel(const ITCommentModel& model);
};
