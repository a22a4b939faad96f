#include "core/ITBaseTableView.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/Refresh.h"

namespace {

const ITBaseTableView::Items* asList(const std::any& entry) { return std::any_cast<ITBaseTableView::Items>(&entry); }

size_t clampIndex(size_t index, size_t size) { return std::min(index, size); }

}  // namespace

ITBaseTableView::ITBaseTableView(const plat::Rect& frame, plat::TableViewStyle style) : plat::TableView(frame, style) {
  _initView();
}

void ITBaseTableView::_initView() {
  data.clear();
  setDataSource(plat::WeakRef<plat::TableViewDataSource>::self(this));
  setDelegate(plat::WeakRef<plat::TableViewDelegate>::self(this));
  setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
}

void ITBaseTableView::add(std::any item) {
  data.push_back(std::move(item));
  reloadData();
}

void ITBaseTableView::add(size_t index, std::any item) {
  data.insert(data.begin() + static_cast<std::ptrdiff_t>(clampIndex(index, data.size())), std::move(item));
  reloadData();
}

void ITBaseTableView::addAll(const Items& list) {
  data.insert(data.end(), list.begin(), list.end());
  reloadData();
}

void ITBaseTableView::addAll(size_t index, const Items& list) {
  data.insert(data.begin() + static_cast<std::ptrdiff_t>(clampIndex(index, data.size())), list.begin(), list.end());
  reloadData();
}

void ITBaseTableView::replace(size_t index, std::any item) {
  if (index < data.size()) data[index] = std::move(item);
  reloadData();
}

void ITBaseTableView::remove(size_t index) {
  if (index < data.size()) data.erase(data.begin() + static_cast<std::ptrdiff_t>(index));
  reloadData();
}

void ITBaseTableView::clear() {
  data.clear();
  reloadData();
}

std::any ITBaseTableView::index(plat::IndexPath path) const {
  if (path.row < 0) return {};
  auto row = static_cast<size_t>(path.row);
  if (style() == plat::TableViewStyle::Grouped && path.section >= 0 &&
      static_cast<size_t>(path.section) < data.size()) {
    if (const Items* section = asList(data[static_cast<size_t>(path.section)])) {
      return row < section->size() ? (*section)[row] : std::any();
    }
  }
  return row < data.size() ? data[row] : std::any();
}

int ITBaseTableView::numberOfSections(plat::TableView&) {
  return style() == plat::TableViewStyle::Grouped ? static_cast<int>(data.size()) : 1;
}

int ITBaseTableView::numberOfRows(plat::TableView&, int section) {
  if (style() == plat::TableViewStyle::Grouped) {
    if (section < 0 || static_cast<size_t>(section) >= data.size()) return 0;
    const Items* list = asList(data[static_cast<size_t>(section)]);
    return list ? static_cast<int>(list->size()) : 0;
  }
  int count = static_cast<int>(data.size());
  if (plat::RefreshFooter* footer = refreshFooter()) footer->setHidden(count >= totleSize_);
  return count;
}

std::shared_ptr<plat::TableViewCell> ITBaseTableView::cellForRow(plat::TableView&, plat::IndexPath path) {
  if (auto delegate = baseTableViewDelete.lock()) {
    if (auto cell = delegate->cellForRowAtIndexPath(*this, path)) return cell;
  }
  IT_LOG("baseTableViewDelete cannot be nil erorr");
  return std::make_shared<plat::TableViewCell>();
}

std::string ITBaseTableView::titleForHeader(plat::TableView&, int section) {
  auto delegate = baseTableViewDelete.lock();
  return delegate ? delegate->titleForHeaderInSection(*this, section) : std::string();
}

bool ITBaseTableView::canEditRow(plat::TableView&, plat::IndexPath path) {
  auto delegate = baseTableViewDelete.lock();
  return delegate ? delegate->canEditRowAtIndexPath(*this, path) : false;
}

void ITBaseTableView::commitEditingStyle(plat::TableView&, plat::TableViewCellEditingStyle style,
                                         plat::IndexPath path) {
  if (auto delegate = baseTableViewDelete.lock()) delegate->commitEditingStyle(*this, style, path);
}

double ITBaseTableView::heightForRow(plat::TableView& table, plat::IndexPath path) {
  auto delegate = baseTableViewDelete.lock();
  if (delegate && delegate->hasHeightForRowAtIndexPath()) return delegate->heightForRowAtIndexPath(*this, path);
  // A cell made without a height has the platform's default row height.
  double height = cellForRow(table, path)->frame().height();
  return height > 0 ? height : rowHeight();
}

double ITBaseTableView::heightForHeader(plat::TableView&, int section) {
  auto delegate = baseTableViewDelete.lock();
  if (!delegate || !delegate->hasViewForHeaderInSection()) return 0;
  auto header = delegate->viewForHeaderInSection(*this, section);
  return header ? header->frame().height() : 0;
}

std::shared_ptr<plat::View> ITBaseTableView::viewForHeader(plat::TableView&, int section) {
  auto delegate = baseTableViewDelete.lock();
  return delegate && delegate->hasViewForHeaderInSection() ? delegate->viewForHeaderInSection(*this, section) : nullptr;
}

void ITBaseTableView::didSelectRow(plat::TableView&, plat::IndexPath path) {
  deselectRow(path, true);
  if (auto delegate = baseTableViewDelete.lock()) delegate->didSelectRowAtIndexPath(*this, path);
}

plat::TableViewCellEditingStyle ITBaseTableView::editingStyleForRow(plat::TableView&, plat::IndexPath path) {
  auto delegate = baseTableViewDelete.lock();
  return delegate ? delegate->editingStyleForRowAtIndexPath(*this, path) : plat::TableViewCellEditingStyle::None;
}
