#pragma once
// The one-column list of sort or theme choices shown in the drop-down panel: the rows of "sorts.plist" (type
// "sort") or "classify.plist" (any other type), the choice in force selected. A tap tells the delegate; the page
// closes the panel and keeps the choice. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITMenuSortDelegate.h"
#include "core/ITkeepanSort.h"
#include "platform/ui/TableViewController.h"

class ITMenuSortController : public plat::TableViewController {
 public:
  std::weak_ptr<ITMenuSortDelegate> menuSortDelegate;  // not kept alive: the page keeps the panel that keeps this
  std::string type;
  std::string sortName;  // the value of the choice in force

  // Loaded from the bundle list on first read while empty.
  const std::vector<ITkeepanSort>& data();
  void setData(std::vector<ITkeepanSort> data) { data_ = std::move(data); }

  void viewDidAppear(bool animated) override;
  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath path) override;

  static constexpr double kRowHeight = 44;

 private:
  std::vector<ITkeepanSort> data_;
};
