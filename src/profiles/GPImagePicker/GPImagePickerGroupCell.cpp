/*
 * An album row: the base cell's image view on the left, then a bold title and a grey count. Both
 * labels take their highlighted white text while the cell is highlighted or selected.
 * layoutSubviews places them from their fitting widths, so texts must be set before layout.
 */
#include "profiles/GPImagePicker/GPImagePickerGroupCell.h"

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

GPImagePickerGroupCell::GPImagePickerGroupCell(const std::string& reuseIdentifier)
    : plat::TableViewCell(plat::TableViewCellStyle::Default, reuseIdentifier) {
  titleLabel = plat::makeView<plat::Label>("titleLabel");
  titleLabel->setFont(plat::Font::bold(17));
  titleLabel->setTextColor(plat::Color::black());
  titleLabel->setHighlightedTextColor(plat::Color::whiteColor());
  titleLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  contentView().addSubview(titleLabel);
  countLabel = plat::makeView<plat::Label>("countLabel");
  countLabel->setFont(plat::Font::system(17));
  countLabel->setTextColor(plat::Color::white(0.498));
  countLabel->setHighlightedTextColor(plat::Color::whiteColor());
  contentView().addSubview(countLabel);
}

void GPImagePickerGroupCell::setHighlighted(bool highlighted, bool animated) {
  plat::TableViewCell::setHighlighted(highlighted, animated);
  // Highlight and selection both drive the labels, so the text stays white while the row remains
  // selected.
  titleLabel->setHighlighted(highlighted);
  countLabel->setHighlighted(highlighted);
}

void GPImagePickerGroupCell::setSelected(bool selected, bool animated) {
  plat::TableViewCell::setSelected(selected, animated);
  titleLabel->setHighlighted(selected);
  countLabel->setHighlighted(selected);
}

void GPImagePickerGroupCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const auto content = contentView().bounds();
  // The text starts 10 points to the right of the image view.
  const double left = imageView().frame().maxX() + 10;
  const double height = content.height();
  const double countWidth = countLabel->sizeThatFits(plat::Size{0, 0}).width;
  // room runs from left to 20 points short of the content's right edge.
  const double room = content.width() - 20 - left;
  // The count keeps its full width, and the title gets what is left after the 10-point gap, never
  // below 0. Example: content 320 wide and an image ending at 50 give left 60 and room 240; with a
  // count 40 wide the title gets at most 190.
  const double titleWidth =
      std::max(0.0, std::min(titleLabel->sizeThatFits(plat::Size{0, 0}).width, room - 10 - countWidth));
  titleLabel->setFrame(plat::Rect(left, 0, titleWidth, height));
  // The count follows the title plus the gap, so a short title pulls it to the left.
  countLabel->setFrame(plat::Rect(left + titleWidth + 10, 0, countWidth, height));
}
