/*
 * Registers the list as its own table data source and delegate, then answers the table's questions
 * from the held rows and from baseTableViewDelete. With no delegate, or one that has gone, the
 * answers fall back to an empty cell, no title, no header, no editing and the platform row height.
 * The plain style is one section with a row per held item, while the grouped style makes each held
 * item a section.
 */
#include "core/ITBaseTableView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Refresh.h"

ITBaseTableView::ITBaseTableView(const plat::Rect& frame, plat::TableViewStyle style) : plat::TableView(frame, style) {
  _initView();
}

void ITBaseTableView::_initView() {
  // Without these registrations the overrides below would never be asked.
  setDataSource(plat::WeakRef<plat::TableViewDataSource>::self(this));
  setDelegate(plat::WeakRef<plat::TableViewDelegate>::self(this));
  setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
}

void ITBaseTableView::remove(size_t index) {
  // An out-of-range index removes nothing but still reloads.
  if (index < rowCount()) store_->erase(index);
  reloadData();
}

void ITBaseTableView::clear() {
  if (store_) store_->clear();
  reloadData();
}

void ITBaseTableView::dropRowsOfAnotherType(const std::type_info& type) {
  // Only logs; held() then replaces the store with rows of the new type.
  IT_LOG(std::string("rows of another type replace the list's rows: ") + plat::readableClassName(type));
}

int ITBaseTableView::numberOfSections(plat::TableView&) {
  return style() == plat::TableViewStyle::Grouped ? static_cast<int>(rowCount()) : 1;
}

int ITBaseTableView::numberOfRows(plat::TableView&, int section) {
  if (style() == plat::TableViewStyle::Grouped) {
    // Entries that are not lists, a negative section, or an empty list give no rows.
    return section < 0 || !store_ ? 0 : static_cast<int>(store_->sectionSize(static_cast<size_t>(section)));
  }
  int count = static_cast<int>(rowCount());
  // The load-more footer hides once the rows reach totleSize_, so a total never set (0) keeps it
  // hidden; only the plain style touches the footer.
  if (plat::RefreshFooter* footer = refreshFooter()) footer->setHidden(count >= totleSize_);
  return count;
}

std::shared_ptr<plat::TableViewCell> ITBaseTableView::cellForRow(plat::TableView&, plat::IndexPath path) {
  if (auto delegate = baseTableViewDelete.lock()) {
    if (auto cell = delegate->cellForRowAtIndexPath(*this, path)) return cell;
  }
  // Reached with no delegate, or with one that gave no cell; a blank cell is returned so the table
  // still gets a cell.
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
  // The header view is requested here and again in viewForHeader.
  auto header = delegate->viewForHeaderInSection(*this, section);
  return header ? header->frame().height() : 0;
}

std::shared_ptr<plat::View> ITBaseTableView::viewForHeader(plat::TableView&, int section) {
  auto delegate = baseTableViewDelete.lock();
  return delegate && delegate->hasViewForHeaderInSection() ? delegate->viewForHeaderInSection(*this, section) : nullptr;
}

void ITBaseTableView::didSelectRow(plat::TableView&, plat::IndexPath path) {
  // Deselected at once, so the row shows its selection only briefly.
  deselectRow(path, true);
  if (auto delegate = baseTableViewDelete.lock()) delegate->didSelectRowAtIndexPath(*this, path);
}

plat::TableViewCellEditingStyle ITBaseTableView::editingStyleForRow(plat::TableView&, plat::IndexPath path) {
  auto delegate = baseTableViewDelete.lock();
  return delegate ? delegate->editingStyleForRowAtIndexPath(*this, path) : plat::TableViewCellEditingStyle::None;
}
