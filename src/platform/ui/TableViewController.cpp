/*
 * Builds the view as a screen-sized, resizable table and wires the controller in as data source
 * and delegate through weak references, so the table does not own it.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace plat {

TableView& TableViewController::tableView() { return static_cast<TableView&>(*view()); }

void TableViewController::loadView() {
  auto table = std::make_shared<TableView>(Screen::current().bounds(), style_);
  table->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
  auto self = std::static_pointer_cast<TableViewController>(shared_from_this());
  table->setDataSource(WeakRef<TableViewDataSource>(self));
  table->setDelegate(WeakRef<TableViewDelegate>(self));
  setView(table);
}

}  // namespace plat
