#pragma once
// What the sort menu tells the list that opened it: the order picked. Main thread only.

#include <string>

#include "core/ITkeepanSort.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class TableView;
}

class ITMenuSortDelegate {
 public:
  virtual ~ITMenuSortDelegate() = default;
  virtual void menuSortTableView(plat::TableView& /*tableView*/, plat::IndexPath /*indexPath*/,
                                 const std::string& /*type*/, const ITkeepanSort& /*selectModel*/) {}
};
