#include "platform/ui/PickerView.h"

#include <algorithm>

#include "platform/ui/GestureRecognizer.h"

namespace plat {

PickerView::PickerView() = default;

PickerView::PickerView(const Rect& frame) : ScrollView(frame) {}

int PickerView::selectedRowInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents() || rows_[static_cast<size_t>(component)].empty()) return -1;
  return selected_[static_cast<size_t>(component)];
}

void PickerView::selectRow(int row, int component, bool) {
  if (component < 0 || component >= numberOfComponents()) return;
  const int count = static_cast<int>(rows_[static_cast<size_t>(component)].size());
  if (row < 0 || row >= count) return;
  selected_[static_cast<size_t>(component)] = row;
}

View* PickerView::viewForRow(int row, int component) const {
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  const auto& column = rows_[static_cast<size_t>(component)];
  return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<size_t>(row)].get() : nullptr;
}

void PickerView::reloadAllComponents() {
  auto source = dataSource_.lock();
  auto delegate = delegate_.lock();
  auto old = std::move(rows_);
  for (auto& column : old) {
    for (auto& row : column) row->removeFromSuperview();
  }
  rows_.clear();
  const int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
  selected_.resize(static_cast<size_t>(components), 0);
  const double width = components > 0 ? bounds().width() / components : 0;
  double height = 0;
  for (int c = 0; c < components; ++c) {
    const int count = std::max(0, source->numberOfRowsInComponent(*this, c));
    const double rowHeight = delegate ? delegate->rowHeightForComponent(*this, c) : 44;
    std::vector<std::shared_ptr<View>> column;
    for (int r = 0; r < count && delegate; ++r) {
      std::shared_ptr<View> reusing;
      if (static_cast<size_t>(c) < old.size() && static_cast<size_t>(r) < old[static_cast<size_t>(c)].size()) {
        reusing = old[static_cast<size_t>(c)][static_cast<size_t>(r)];
      }
      auto rowView = delegate->viewForRow(*this, r, c, reusing);
      if (!rowView) rowView = std::make_shared<View>();
      rowView->setFrame(Rect(width * c, rowHeight * r, width, rowHeight));
      if (rowView->gestureRecognizers().empty()) {
        std::weak_ptr<View> weak = weak_from_this();
        rowView->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak, r, c](GestureRecognizer&) {
          if (auto self = weak.lock()) static_cast<PickerView*>(self.get())->userTouchedRow(r, c);
        }));
      }
      addSubview(rowView);
      column.push_back(std::move(rowView));
    }
    height = std::max(height, rowHeight * count);
    if (selected_[static_cast<size_t>(c)] >= static_cast<int>(column.size())) selected_[static_cast<size_t>(c)] = 0;
    rows_.push_back(std::move(column));
  }
  setContentSize(Size{bounds().width(), height});
}

void PickerView::userTouchedRow(int row, int component) {
  selectRow(row, component, true);
  if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, row, component);
}

std::string PickerView::describeDetails() const {
  std::string text;
  for (size_t c = 0; c < selected_.size(); ++c) {
    text += (c ? " " : "") + std::string("[") + std::to_string(selected_[c]) + "]";
  }
  return text;
}

}  // namespace plat
