#pragma once
// A page whose view is a table, which it serves as data source and delegate. Subclasses give the rows. Main
// thread only.

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace plat {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  explicit TableViewController(TableViewStyle style = TableViewStyle::Plain) : style_(style) {}

  // The page's view (loaded on first use).
  TableView& tableView();
  void loadView() override;

 private:
  TableViewStyle style_;
};

}  // namespace plat
