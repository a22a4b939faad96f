#include "platform/ui/PickerView.h"

#include <algorithm>

#include "platform/ui/Button.h"

namespace plat {

void PickerView::reloadAllComponents() {
  for (auto& column : rows_) {
    for (auto& row : column.rows) row->removeFromSuperview();
  }
  std::vector<Column> old = std::move(rows_);
  rows_.clear();
  auto source = dataSource_.lock();
  if (!source) return;
  auto delegate = delegate_.lock();
  const int components = std::max(source->numberOfComponentsInPickerView(*this), 0);
  auto self = std::static_pointer_cast<PickerView>(shared_from_this());
  for (int c = 0; c < components; ++c) {
    Column column;
    const int count = std::max(source->numberOfRowsInComponent(*this, c), 0);
    for (int r = 0; r < count; ++r) {
      // Each row is a button so that a tap reaches it through hit-testing; the delegate's view is its content.
      // Appended piece by piece: g++ 12 at -O2 and above warns (-Wstringop-overflow) of `"." + std::to_string(c)`,
      // wrongly.
      std::string name = identifier() + ".row" + std::to_string(r);
      if (components > 1) name.append(".").append(std::to_string(c));
      auto item = makeView<Button>(name);
      std::shared_ptr<View> content = delegate ? delegate->viewForRow(*this, r, c) : nullptr;
      if (content) {
        content->setUserInteractionEnabled(false);
        item->addSubview(content);
      } else {
        item->setTitle(delegate ? delegate->titleForRow(*this, r, c) : std::to_string(r));
        item->setTitleColor(Color::black());
      }
      std::weak_ptr<PickerView> weak = self;
      item->addTarget(
          [weak, r, c](Control&) {
            if (auto picker = weak.lock()) picker->rowTapped(r, c);
          },
          kControlEventTouchUpInside);
      addSubview(item);
      column.rows.push_back(std::move(item));
    }
    if (static_cast<size_t>(c) < old.size() && old[static_cast<size_t>(c)].selected < count) {
      column.selected = old[static_cast<size_t>(c)].selected;
    }
    markSelection(column);
    rows_.push_back(std::move(column));
  }
  setNeedsLayout();
}

int PickerView::numberOfRowsInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return static_cast<int>(rows_[static_cast<size_t>(component)].rows.size());
}

int PickerView::selectedRowInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return -1;
  return rows_[static_cast<size_t>(component)].selected;
}

void PickerView::selectRow(int row, int component, bool animated) {
  (void)animated;
  if (row < 0 || row >= numberOfRowsInComponent(component)) return;
  Column& column = rows_[static_cast<size_t>(component)];
  column.selected = row;
  markSelection(column);
}

void PickerView::rowTapped(int row, int component) {
  if (row < 0 || row >= numberOfRowsInComponent(component)) return;
  selectRow(row, component, true);
  if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, row, component);
}

void PickerView::markSelection(Column& column) {
  for (size_t r = 0; r < column.rows.size(); ++r) {
    static_cast<Button&>(*column.rows[r]).setSelected(static_cast<int>(r) == column.selected);
  }
}

void PickerView::layoutSubviews() {
  View::layoutSubviews();
  if (rows_.empty()) return;
  const double width = bounds().width() / static_cast<double>(rows_.size());
  auto delegate = delegate_.lock();
  for (size_t c = 0; c < rows_.size(); ++c) {
    const double height = delegate ? delegate->rowHeightForComponent(*this, static_cast<int>(c)) : kRowHeight;
    for (size_t r = 0; r < rows_[c].rows.size(); ++r) {
      auto& item = rows_[c].rows[r];
      item->setFrame(Rect(width * static_cast<double>(c), height * static_cast<double>(r), width, height));
      for (const auto& content : item->subviews()) {
        if (content->frame().height() <= 0) content->setFrame(Rect(0, 0, width, height));
      }
    }
  }
}

std::string PickerView::describeDetails() const {
  std::string s;
  for (size_t c = 0; c < rows_.size(); ++c) {
    if (c) s += " ";
    s += "row " + std::to_string(rows_[c].selected) + "/" + std::to_string(rows_[c].rows.size());
  }
  return s;
}

}  // namespace plat
