#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"

namespace plat {

namespace {

// A finger dragging a column up or down: it takes the touch once the finger has moved more up or down than
// sideways by the slop (the row under it is then not tapped), and ends where the finger lifts.
class TurnGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  std::string kindName() const override { return "TurnGestureRecognizer"; }
  // How far the finger has moved down since it touched (up is negative).
  double translation() const { return trackedTouch().windowLocation.y - start_.y; }

  void touchBegan(const Touch& touch) override {
    GestureRecognizer::touchBegan(touch);
    start_ = touch.windowLocation;
  }
  void touchMoved(const Touch& touch) override {
    GestureRecognizer::touchMoved(touch);
    const double dx = touch.windowLocation.x - start_.x, dy = touch.windowLocation.y - start_.y;
    if (state() == GestureState::Possible) {
      if (std::fabs(dy) >= PickerView::kTurnSlop && std::fabs(dy) > std::fabs(dx)) setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
      setState(GestureState::Changed);
    }
  }
  void touchEnded(const Touch& touch) override { liftContinuous(touch); }

 private:
  Point start_;
};

}  // namespace

void PickerView::reloadAllComponents() {
  for (auto& column : columns_) {
    for (auto& [row, item] : column.shown) item->removeFromSuperview();
    column.shown.clear();
  }
  auto source = dataSource_.lock();
  const int components = source ? std::max(source->numberOfComponentsInPickerView(*this), 0) : 0;
  // The columns' views stay where they can: a page may reload from the delegate while a finger turns one.
  while (numberOfComponents() > components) {
    columns_.back().view->removeFromSuperview();
    columns_.pop_back();
  }
  std::weak_ptr<PickerView> weak = std::static_pointer_cast<PickerView>(shared_from_this());
  for (int c = numberOfComponents(); c < components; ++c) {
    Column column;
    column.view = makeView<View>("");
    column.view->setClipsToBounds(true);
    column.turn = std::make_shared<TurnGestureRecognizer>([weak, c](GestureRecognizer& g) {
      auto picker = weak.lock();
      if (picker && g.state() == GestureState::Ended) {
        picker->spin(c, static_cast<TurnGestureRecognizer&>(g).translation());
      }
    });
    column.view->addGestureRecognizer(column.turn);
    addSubview(column.view);
    columns_.push_back(std::move(column));
  }
  for (int c = 0; c < components; ++c) {
    Column& column = columns_[static_cast<size_t>(c)];
    column.view->setIdentifier(components > 1 ? identifier() + ".column" + std::to_string(c) : "");
    column.rows = std::max(source->numberOfRowsInComponent(*this, c), 0);
    if (column.selected >= column.rows) column.selected = 0;
  }
  setNeedsLayout();
}

int PickerView::numberOfRowsInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return 0;
  return columns_[static_cast<size_t>(component)].rows;
}

int PickerView::selectedRowInComponent(int component) const {
  if (component < 0 || component >= numberOfComponents()) return -1;
  return columns_[static_cast<size_t>(component)].selected;
}

double PickerView::rowHeightForComponent(int component) {
  auto delegate = delegate_.lock();
  const double height = delegate ? delegate->rowHeightForComponent(*this, component) : 0;
  return height > 0 ? height : kRowHeight;
}

void PickerView::selectRow(int row, int component, bool animated) {
  (void)animated;
  if (row < 0 || row >= numberOfRowsInComponent(component)) return;
  columns_[static_cast<size_t>(component)].selected = row;
  setNeedsLayout();
}

void PickerView::rowTapped(int row, int component) {
  if (row < 0 || row >= numberOfRowsInComponent(component)) return;
  selectRow(row, component, true);
  tell(row, component);
}

void PickerView::spin(int component, double points) {
  const int rows = numberOfRowsInComponent(component);
  if (rows == 0) return;
  const int from = selectedRowInComponent(component);
  // Counted in floating point, so that a drag of any length stops at the first or the last row.
  const double turned = std::round(-points / rowHeightForComponent(component));
  const int to = static_cast<int>(std::clamp(from + turned, 0.0, static_cast<double>(rows - 1)));
  if (to == from) return;
  selectRow(to, component, true);
  tell(to, component);
}

void PickerView::tell(int row, int component) {
  if (auto delegate = delegate_.lock()) delegate->didSelectRow(*this, row, component);
}

View* PickerView::columnView(int component) const {
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  return columns_[static_cast<size_t>(component)].view.get();
}

View* PickerView::rowView(int row, int component) const {
  if (component < 0 || component >= numberOfComponents()) return nullptr;
  const auto& shown = columns_[static_cast<size_t>(component)].shown;
  auto it = shown.find(row);
  return it == shown.end() ? nullptr : it->second.get();
}

double PickerView::middleTop(int component) { return (bounds().height() - rowHeightForComponent(component)) / 2; }

std::pair<int, int> PickerView::rowsInView(int component) {
  const int rows = numberOfRowsInComponent(component);
  if (rows == 0) return {0, -1};
  const double height = rowHeightForComponent(component);
  const double top = middleTop(component);
  // Every row of which some part shows; a sliver of less than a thousandth of a point does not count.
  const auto reach = [height](double space) { return std::max(0, static_cast<int>(std::ceil(space / height - 1e-3))); };
  const int selected = selectedRowInComponent(component);
  return {std::max(0, selected - reach(top)), std::min(rows - 1, selected + reach(bounds().height() - top - height))};
}

std::shared_ptr<Button> PickerView::makeRow(int row, int component) {
  // Each row is a button so that a tap reaches it through hit-testing; the delegate's view is its content.
  // Appended piece by piece: g++ 12 at -O2 and above warns (-Wstringop-overflow) of `"." + std::to_string(c)`,
  // wrongly.
  std::string name = identifier() + ".row" + std::to_string(row);
  if (numberOfComponents() > 1) name.append(".").append(std::to_string(component));
  auto item = makeView<Button>(name);
  auto delegate = delegate_.lock();
  std::shared_ptr<View> content = delegate ? delegate->viewForRow(*this, row, component) : nullptr;
  if (content) {
    content->setUserInteractionEnabled(false);
    item->addSubview(content);
  } else {
    item->setTitle(delegate ? delegate->titleForRow(*this, row, component) : std::to_string(row));
    item->setTitleColor(Color::black());
  }
  std::weak_ptr<PickerView> weak = std::static_pointer_cast<PickerView>(shared_from_this());
  item->addTarget(
      [weak, row, component](Control&) {
        if (auto picker = weak.lock()) picker->rowTapped(row, component);
      },
      kControlEventTouchUpInside);
  return item;
}

void PickerView::placeRows(int component) {
  Column& column = columns_[static_cast<size_t>(component)];
  const std::pair<int, int> range = rowsInView(component);
  const int first = range.first, last = range.second;
  std::erase_if(column.shown, [&](auto& entry) {
    if (entry.first >= first && entry.first <= last) return false;
    entry.second->removeFromSuperview();
    return true;
  });
  const double width = column.view->bounds().width();
  const double height = rowHeightForComponent(component);
  const double top = middleTop(component);
  for (int r = first; r <= last; ++r) {
    auto& item = column.shown[r];
    if (!item) {
      item = makeRow(r, component);
      column.view->addSubview(item);
    }
    // In the order they stand, so that the screen reads them from the top.
    column.view->bringSubviewToFront(item.get());
    item->setFrame(Rect(0, top + height * static_cast<double>(r - column.selected), width, height));
    item->setSelected(r == column.selected);
    for (const auto& content : item->subviews()) {
      if (content->frame().height() <= 0) content->setFrame(Rect(0, 0, width, height));
    }
  }
}

void PickerView::layoutSubviews() {
  View::layoutSubviews();
  if (columns_.empty()) return;
  const double width = bounds().width() / static_cast<double>(columns_.size());
  for (int c = 0; c < numberOfComponents(); ++c) {
    columns_[static_cast<size_t>(c)].view->setFrame(Rect(width * c, 0, width, bounds().height()));
    placeRows(c);
  }
}

std::string PickerView::describeDetails() const {
  std::string s;
  for (const auto& column : columns_) {
    if (!s.empty()) s += " ";
    s += "row " + std::to_string(column.selected) + "/" + std::to_string(column.rows);
  }
  return s;
}

}  // namespace plat
