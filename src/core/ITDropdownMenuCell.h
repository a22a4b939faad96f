#pragma once
// A row of a drop-down panel holding one button across the row, which the page fills and wires. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

class ITDropdownMenuCell : public plat::TableViewCell {
 public:
  explicit ITDropdownMenuCell(std::string reuseIdentifier = "ITDropdownMenuCell");
  std::shared_ptr<plat::Button> menuButton;
};
