/*
 * Lays out and drives one table row: labels and image are made on first request, and
 * layoutSubviews places them with the accessory, the editing control and any delete button, asking
 * the table's data source and delegate about the row. The table sets table_ and path_, which the
 * cell uses to report taps and swipes back. One gesture yields either a swipe or a tap, never
 * both.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace plat {

namespace {
// Widths in points: the editing control's left strip, the space a plain accessory type reserves,
// the delete button, and the leftward travel that counts as a swipe.
constexpr double kEditingControlWidth = 38;
constexpr double kAccessoryWidth = 30;
constexpr double kDeleteButtonWidth = 82;
constexpr double kSwipeDistance = 50;
}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)), style_(style), contentView_(std::make_shared<View>()) {
  setBackgroundColor(Color::whiteColor());
  addSubview(contentView_);
}

Label& TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    contentView_->addSubview(textLabel_);
  }
  return *textLabel_;
}

Label& TableViewCell::detailTextLabel() {
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    // Subtitle puts the detail on a smaller second line; every other style uses 17 points.
    detailTextLabel_->setFont(Font::system(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
    detailTextLabel_->setTextColor(Color::gray());
    if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
    contentView_->addSubview(detailTextLabel_);
  }
  return *detailTextLabel_;
}

ImageView& TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
  }
  return *imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessory a) {
  accessory_ = a;
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  // The old view is detached only if it still sits in this cell, so a view already moved elsewhere
  // keeps its new parent.
  if (accessoryView_ && accessoryView_->superview() == this) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackground_) selectedBackground_->removeFromSuperview();
  selectedBackground_ = std::move(view);
  // Reapplies the current state so a new background shows at once on a selected cell.
  setSelected(selected_);
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
  selected_ = selected;
  if (selectedBackground_) {
    if (selected) {
      selectedBackground_->setFrame(bounds());
      // Index 0 puts the background behind the content view.
      insertSubview(selectedBackground_, 0);
    } else {
      selectedBackground_->removeFromSuperview();
    }
  }
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) { highlighted_ = highlighted; }

void TableViewCell::setEditing(bool editing, bool /*animated*/) {
  if (editing == editing_) return;
  editing_ = editing;
  setNeedsLayout();
}

void TableViewCell::prepareForReuse() {}

std::optional<IndexPath> TableViewCell::indexPath() const {
  if (!table_) return std::nullopt;
  return path_;
}

void TableViewCell::layoutSubviews() {
  Rect b = bounds();
  bool showEditingControl = false;
  TableViewCellEditingStyle editStyle = TableViewCellEditingStyle::None;
  // The control shows only while editing inside a table whose data source allows editing this row,
  // with a style other than None; without a delegate the style is Delete.
  if (editing_ && table_) {
    if (auto ds = table_->dataSource().lock(); ds && ds->canEditRow(*table_, path_)) {
      auto dl = table_->tableDelegate().lock();
      editStyle = dl ? dl->editingStyleForRow(*table_, path_) : TableViewCellEditingStyle::Delete;
      showEditingControl = editStyle != TableViewCellEditingStyle::None;
    }
  }
  if (showEditingControl) {
    if (!editingControl_) {
      editingControl_ = std::make_shared<Button>();
      editingControl_->setIdentifier("editingControl");
      // The action holds the cell weakly so its own subview doesn't keep it alive, and it asks for
      // the style again at tap time, using the row the cell holds then.
      std::weak_ptr<View> weak = weak_from_this();
      editingControl_->addTarget(
          [weak](Control&) {
            auto v = weak.lock();
            if (!v) return;
            auto* cell = static_cast<TableViewCell*>(v.get());
            TableView* table = cell->table_;
            if (!table) return;
            auto dl = table->tableDelegate().lock();
            auto style = dl ? dl->editingStyleForRow(*table, cell->path_) : TableViewCellEditingStyle::Delete;
            // Delete goes through the table's confirmation; any other style is committed to the
            // data source at once.
            if (style == TableViewCellEditingStyle::Delete) {
              table->showDeleteConfirmation(cell->path_);
            } else if (auto ds = table->dataSource().lock()) {
              ds->commitEditingStyle(*table, style, cell->path_);
            }
          },
          kControlEventTouchUpInside);
    }
    editingControl_->setTitle(editStyle == TableViewCellEditingStyle::Insert ? "⊕" : "⊖");
    editingControl_->setFrame(Rect(0, 0, kEditingControlWidth, b.height()));
    if (editingControl_->superview() != this) addSubview(editingControl_);
  } else if (editingControl_ && editingControl_->superview() == this) {
    editingControl_->removeFromSuperview();
  }
  // Example: width 320, editing control shown and a Checkmark with no accessory view gives left
  // 38, right 30 and a content width of 252.
  double left = showEditingControl ? kEditingControlWidth : 0;
  double right = 0;
  if (accessoryView_) {
    Rect f = accessoryView_->frame();
    // A custom accessory keeps its size, gets a 15-point right margin and is centred vertically; a
    // 24-wide view in a 320-wide cell lands at x 281.
    right = f.width() + 15;
    accessoryView_->setFrame(Rect(b.width() - right, (b.height() - f.height()) / 2, f.width(), f.height()));
  } else if (accessory_ != TableViewCellAccessory::None) {
    right = kAccessoryWidth;
  }
  contentView_->setFrame(Rect(left, 0, std::max(0.0, b.width() - left - right), b.height()));
  Rect c = contentView_->bounds();
  double x = 15;
  if (imageView_ && imageView_->image()) {
    Size s = imageView_->sizeThatFits({});
    imageView_->setFrame(Rect(x, (c.height() - s.height) / 2, s.width, s.height));
    x += s.width + 15;
  }
  double w = std::max(0.0, c.width() - x - 15);
  if (style_ == TableViewCellStyle::Subtitle) {
    if (textLabel_) textLabel_->setFrame(Rect(x, 0, w, c.height() / 2));
    if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, c.height() / 2, w, c.height() / 2));
  } else if (style_ == TableViewCellStyle::Value1 || style_ == TableViewCellStyle::Value2) {
    // Value styles split the width in half: with content width 252 and no image, w is 222, so the
    // text label spans 15 to 126 and the detail 126 to 237.
    if (textLabel_) textLabel_->setFrame(Rect(x, 0, w / 2, c.height()));
    if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x + w / 2, 0, w / 2, c.height()));
  } else if (textLabel_) {
    textLabel_->setFrame(Rect(x, 0, w, c.height()));
  }
  // A delete button now in this cell is pinned to the right edge above everything else.
  if (deleteButton_ && deleteButton_->superview() == this) {
    deleteButton_->setFrame(Rect(b.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, b.height()));
    bringSubviewToFront(deleteButton_.get());
  }
}

void TableViewCell::touchesBegan(const Touches& touches) {
  swiped_ = false;
  if (!touches.empty()) touchStart_ = touches.front().windowLocation;
  if (table_ && table_->allowsSelection() && selectionStyle_ != TableViewCellSelectionStyle::None) {
    setHighlighted(true);
  }
}

void TableViewCell::touchesMoved(const Touches& touches) {
  if (touches.empty() || swiped_) return;
  Point p = touches.front().windowLocation;
  double dx = p.x - touchStart_.x, dy = p.y - touchStart_.y;
  // Moving over 10 points in either axis drops the highlight; a swipe needs at least 50 points
  // leftward with vertical drift under half of it, so dx -60 passes with dy 20 but not with dy 35.
  if (std::abs(dx) > 10 || std::abs(dy) > 10) setHighlighted(false);
  if (dx <= -kSwipeDistance && std::abs(dy) < std::abs(dx) / 2) {
    // swiped_ stops further reports and makes touchesEnded skip the tap.
    swiped_ = true;
    if (table_) table_->userSwipedCell(*this);
  }
}

void TableViewCell::touchesEnded(const Touches& touches) {
  setHighlighted(false);
  if (swiped_ || touches.empty() || !table_) return;
  Point p = touches.front().windowLocation;
  if (std::abs(p.x - touchStart_.x) > 10 || std::abs(p.y - touchStart_.y) > 10) return;
  // Holds a reference so the cell outlives userTappedCell even if the table drops it while
  // handling the tap.
  auto keep = shared_from_this();
  table_->userTappedCell(*this);
}

void TableViewCell::touchesCancelled(const Touches& /*touches*/) { setHighlighted(false); }

std::string TableViewCell::describeDetails() const {
  // A selected cell at section 0, row 3 with a disclosure indicator reads "[0.3] › (selected)".
  std::string s;
  if (table_)
    s.append("[").append(std::to_string(path_.section)).append(".").append(std::to_string(path_.row)).append("]");
  if (accessory_ == TableViewCellAccessory::DisclosureIndicator ||
      accessory_ == TableViewCellAccessory::DetailDisclosureButton) {
    s += " ›";
  } else if (accessory_ == TableViewCellAccessory::Checkmark) {
    s += " ✓";
  }
  if (selected_) s += " (selected)";
  return s;
}

}  // namespace plat
