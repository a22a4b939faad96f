/*
 * Builds the row's single button over the whole content view; the flexible width and height keep
 * it covering the row when the cell resizes.
 */
#include "core/ITDropdownMenuCell.h"

ITDropdownMenuCell::ITDropdownMenuCell(std::string reuseIdentifier)
    : TableViewCell(plat::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
  menuButton = plat::makeView<plat::Button>("menuButton", contentView().bounds());
  menuButton->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  contentView().addSubview(menuButton);
}
