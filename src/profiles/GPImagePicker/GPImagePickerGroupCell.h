#pragma once
// One album in the picker's list: its poster, its name and, after a gap, its count in parentheses; the name gives
// way when both do not fit. Main thread only.

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace plat {
class Label;
}

class GPImagePickerGroupCell : public plat::TableViewCell {
 public:
  explicit GPImagePickerGroupCell(const std::string& reuseIdentifier);

  std::shared_ptr<plat::Label> titleLabel, countLabel;

  void setHighlighted(bool highlighted, bool animated = false) override;
  void setSelected(bool selected, bool animated = false) override;
  void layoutSubviews() override;
};
