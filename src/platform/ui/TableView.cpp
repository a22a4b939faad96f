/*
 * Keeps a model of each section's header, row and footer offsets as a running sum down the
 * content, and keeps live cells only for the rows that meet the bounds. reloadData pools the live
 * cells, drops the section views, clears the selection and only marks the model stale. The next
 * query or layout rebuilds the model from the data source and the delegate. layoutSubviews then
 * binary-searches the offsets for the rows in view, sends the cells that left back to the pool,
 * asks the data source for the new ones and places the section headers and footers. Selection
 * lives in selected_ apart from the cells and is pushed into each cell as it appears. At most one
 * row shows its delete button, tracked by deleteConfirmation_.
 */
#include "platform/ui/TableView.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/TerminalText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"

namespace plat {

namespace {
// The most cells kept per reuse identifier; more than a screenful is never needed.
constexpr size_t kPoolLimit = 32;
// Used for titled footers as well as titled headers.
constexpr double kTitledHeaderHeight = 28;
constexpr double kGroupedGapHeight = 10;

// The first row of a section whose bottom lies below y; the bottoms only grow.
size_t firstRowEndingBelow(const std::vector<double>& rowY, const std::vector<double>& rowHeight, double y) {
  // This works because the row bottoms never decrease. For example, with rows at 0, 44 and 88,
  // each 44 high, and y = 50: row 0 ends at 44 <= 50 and is passed over, and row 1 ends at 88, so
  // the result is 1.
  size_t lo = 0, hi = rowY.size();
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (rowY[mid] + rowHeight[mid] <= y) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // rowY.size() when every row ends at or above y, and also for an empty section.
  return lo;
}
}  // namespace

// --- delegate defaults

double TableViewDelegate::heightForRow(TableView& table, IndexPath /*path*/) { return table.rowHeight(); }

// The default falls back to the table's own rule: 28 when titled, else 10 when grouped and 0 when
// plain.
double TableViewDelegate::heightForHeader(TableView& table, int section) {
  return table.automaticHeaderHeight(section);
}

double TableViewDelegate::heightForFooter(TableView& table, int section) {
  return table.automaticFooterHeight(section);
}

// --- table

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), style_(style) {
  setAlwaysBounceVertical(true);
  if (style == TableViewStyle::Grouped) setBackgroundColor(Color::rgb(239, 239, 244));
}

TableView::~TableView() {
  // Live cells may outlive the table. With table_ cleared, their taps, swipes and delete buttons
  // are ignored. Pooled cells already had it cleared by enqueue.
  for (auto& [path, cell] : visible_) cell->table_ = nullptr;
}

void TableView::setDataSource(WeakRef<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void TableView::setDelegate(WeakRef<TableViewDelegate> delegate) {
  tableDelegate_ = delegate;
  // When the lock yields a pointer that owns nothing (use count zero), the scroll-view delegate is
  // made as a self reference. Otherwise it is a weak_ptr taken from the locked pointer, so neither
  // form keeps the delegate alive.
  if (auto d = delegate.lock()) {
    // The same object, seen as a scroll-view delegate, without keeping it alive.
    ScrollView::setDelegate(delegate.get() == d.get() && d.use_count() == 0
                                ? WeakRef<ScrollViewDelegate>::self(d.get())
                                : WeakRef<ScrollViewDelegate>(std::weak_ptr<ScrollViewDelegate>(d)));
  } else {
    ScrollView::setDelegate(nullptr);
  }
  // The row and section heights come from the delegate, so the model has to be rebuilt.
  reloadData();
}

void TableView::setRowHeight(double h) {
  rowHeight_ = h;
  reloadData();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  // The old view is detached only if it is still one of this table's subviews, so a view that was
  // moved elsewhere is left alone.
  if (tableHeader_ && tableHeader_->superview() == this) tableHeader_->removeFromSuperview();
  tableHeader_ = std::move(view);
  if (tableHeader_) addSubview(tableHeader_);
  reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooter_ && tableFooter_->superview() == this) tableFooter_->removeFromSuperview();
  tableFooter_ = std::move(view);
  if (tableFooter_) addSubview(tableFooter_);
  reloadData();
}

void TableView::reloadData() {
  // This must run while visible_ still holds the cell, because hideDeleteConfirmation finds the
  // button's cell through visible_.
  hideDeleteConfirmation();
  // visible_ is moved out and then cleared, because a moved-from map is only
  // valid-but-unspecified.
  auto cells = std::move(visible_);
  visible_.clear();
  for (auto& [path, cell] : cells) enqueue(cell);
  for (auto* list : {&headers_, &footers_}) {
    for (auto& [s, v] : *list) {
      if (v->superview() == this) v->removeFromSuperview();
    }
    list->clear();
  }
  // Every reload drops the selection, including the row-level updates below, which all come here.
  selected_.clear();
  // The model is not rebuilt here; the next query or layout rebuilds it through
  // reloadModelIfNeeded.
  needsReload_ = true;
  setNeedsLayout();
}

// The paths and the animation are ignored; each row or section update is a full reload.
void TableView::reloadRows(const std::vector<IndexPath>& /*paths*/, TableViewRowAnimation /*animation*/) {
  reloadData();
}

void TableView::reloadSections(const std::vector<int>& /*sections*/, TableViewRowAnimation /*animation*/) {
  reloadData();
}

void TableView::insertRows(const std::vector<IndexPath>& /*paths*/, TableViewRowAnimation /*animation*/) {
  reloadData();
}

void TableView::deleteRows(const std::vector<IndexPath>& /*paths*/, TableViewRowAnimation /*animation*/) {
  reloadData();
}

// A section out of range is treated as untitled.
double TableView::automaticHeaderHeight(int section) const {
  if (section >= 0 && section < static_cast<int>(sections_.size()) && !sections_[section].headerTitle.empty()) {
    return kTitledHeaderHeight;
  }
  return style_ == TableViewStyle::Grouped ? kGroupedGapHeight : 0;
}

double TableView::automaticFooterHeight(int section) const {
  if (section >= 0 && section < static_cast<int>(sections_.size()) && !sections_[section].footerTitle.empty()) {
    return kTitledHeaderHeight;
  }
  return style_ == TableViewStyle::Grouped ? kGroupedGapHeight : 0;
}

void TableView::reloadModelIfNeeded() {
  // Data-source and delegate callbacks may query the table. While reloading_ is set, those queries
  // return without recursing and see the partly built model. needsReload_ is cleared first, so a
  // reloadData called during the build schedules a fresh rebuild.
  if (!needsReload_ || reloading_) return;
  reloading_ = true;
  needsReload_ = false;
  auto ds = dataSource_.lock();
  auto dl = tableDelegate_.lock();
  // The offsets start below the table header view, at whatever height it has now.
  double y = tableHeader_ ? tableHeader_->frame().height() : 0;
  int count = ds ? std::max(0, ds->numberOfSections(*this)) : 0;
  // Existing Section objects are reused, so their vectors keep their capacity.
  sections_.resize(static_cast<size_t>(count));
  // Example, plain style with no header view: one titled section with two rows of 44 gives y = 0,
  // headerHeight = 28, rows at 28 and 72, footerHeight = 0 and end = 116.
  for (int s = 0; s < count; ++s) {
    Section& sec = sections_[s];
    sec.y = y;
    sec.rowY.clear();
    sec.rowHeight.clear();
    sec.headerTitle = ds->titleForHeader(*this, s);
    sec.footerTitle = ds->titleForFooter(*this, s);
    double header = dl ? dl->heightForHeader(*this, s) : automaticHeaderHeight(s);
    // Negative heights from the delegate are clamped to 0, which keeps the offsets non-decreasing
    // for the binary searches.
    sec.headerHeight = std::max(0.0, header);
    y += sec.headerHeight;
    int rows = std::max(0, ds->numberOfRows(*this, s));
    sec.rowY.resize(static_cast<size_t>(rows));
    sec.rowHeight.resize(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      double h = std::max(0.0, dl ? dl->heightForRow(*this, {s, r}) : rowHeight_);
      sec.rowY[r] = y;
      sec.rowHeight[r] = h;
      y += h;
    }
    double footer = dl ? dl->heightForFooter(*this, s) : automaticFooterHeight(s);
    sec.footerHeight = std::max(0.0, footer);
    y += sec.footerHeight;
    sec.end = y;
  }
  indexTitles_ = ds ? ds->sectionIndexTitles(*this) : std::vector<std::string>{};
  // The footer view adds to the content height but belongs to no section.
  if (tableFooter_) y += tableFooter_->frame().height();
  reloading_ = false;
  // The content width follows the current bounds width.
  setContentSize({bounds().width(), y});
}

int TableView::numberOfSections() {
  reloadModelIfNeeded();
  return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
  reloadModelIfNeeded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return static_cast<int>(sections_[section].rowY.size());
}

int TableView::numberOfRows() {
  reloadModelIfNeeded();
  int n = 0;
  for (auto& s : sections_) n += static_cast<int>(s.rowY.size());
  return n;
}

Rect TableView::rectForRow(IndexPath path) {
  reloadModelIfNeeded();
  // A path out of range gives an empty rect at the origin, which scrollToRow treats as unknown.
  if (path.section < 0 || path.section >= static_cast<int>(sections_.size())) return {};
  auto& s = sections_[path.section];
  if (path.row < 0 || path.row >= static_cast<int>(s.rowY.size())) return {};
  return Rect(0, s.rowY[path.row], bounds().width(), s.rowHeight[path.row]);
}

Rect TableView::rectForHeaderInSection(int section) {
  reloadModelIfNeeded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return {};
  return Rect(0, sections_[section].y, bounds().width(), sections_[section].headerHeight);
}

size_t TableView::firstSectionEndingBelow(double y) const {
  // partition_point needs the section ends to be non-decreasing, which reloadModelIfNeeded
  // ensures. It returns sections_.size() when y is at or below the last end.
  auto it = std::partition_point(sections_.begin(), sections_.end(), [y](const Section& s) { return s.end <= y; });
  return static_cast<size_t>(it - sections_.begin());
}

void TableView::rowsMeeting(const Rect& visible, std::vector<IndexPath>& into) const {
  // Every row spans the table's width.
  if (!(visible.maxX() > 0 && visible.minX() < visible.width())) return;
  // The loop starts at the first section reaching below the top of the view and stops at the first
  // section that starts at or below its bottom. Rows with zero height get no cell. Paths are
  // pushed in ascending section and then row, and layoutSubviews binary-searches this list.
  for (size_t s = firstSectionEndingBelow(visible.minY()); s < sections_.size() && sections_[s].y < visible.maxY();
       ++s) {
    const Section& sec = sections_[s];
    for (size_t r = firstRowEndingBelow(sec.rowY, sec.rowHeight, visible.minY());
         r < sec.rowY.size() && sec.rowY[r] < visible.maxY(); ++r) {
      if (sec.rowHeight[r] > 0) into.push_back({static_cast<int>(s), static_cast<int>(r)});
    }
  }
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
  reloadModelIfNeeded();
  // Only y is used; any x is accepted.
  size_t s = firstSectionEndingBelow(p.y);
  if (s == sections_.size()) return std::nullopt;
  const Section& sec = sections_[s];
  size_t r = firstRowEndingBelow(sec.rowY, sec.rowHeight, p.y);
  // A point in a header, footer or gap falls before the next row's top and gives nullopt. For
  // example, with a 28-point header, p.y = 10 finds row 0 starting at 28.
  if (r == sec.rowY.size() || sec.rowY[r] > p.y) return std::nullopt;
  return IndexPath{static_cast<int>(s), static_cast<int>(r)};
}

void TableView::scrollToRow(IndexPath path, TableViewScrollPosition position, bool animated) {
  Rect r = rectForRow(path);
  // An empty rect at the origin means the path is unknown, so nothing scrolls. {0, 0} is let
  // through because that row can really start at 0.
  if (r.height() <= 0 && r.y() == 0 && path != IndexPath{0, 0}) return;
  double h = bounds().height();
  Point o = contentOffset();
  switch (position) {
    case TableViewScrollPosition::Top:
      o.y = r.minY();
      break;
    case TableViewScrollPosition::Middle:
      // For example, with a row whose midY is 300 and a view 400 high, o.y = 300 - 200 = 100.
      o.y = r.midY() - h / 2;
      break;
    case TableViewScrollPosition::Bottom:
      o.y = r.maxY() - h;
      break;
    case TableViewScrollPosition::None:
      // This case moves only as far as needed and skips the clamp below.
      scrollRectToVisible(r, animated);
      return;
  }
  Point min = minimumContentOffset(), max = maximumContentOffset();
  // Keeps the offset within the scrollable range; for example, the last row asked for Top stops at
  // the maximum offset.
  o.y = std::clamp(o.y, min.y, max.y);
  setContentOffset(o, animated);
}

// Detaches the cell and clears table_, so a pooled cell ignores taps and its delete button does
// nothing. Cells with an empty identifier are dropped; beyond 32 per identifier, the extras are
// dropped too.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
  if (cell->superview() == this) cell->removeFromSuperview();
  cell->table_ = nullptr;
  if (cell->reuseIdentifier().empty()) return;
  auto& list = pool_[cell->reuseIdentifier()];
  if (list.size() < kPoolLimit) list.push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  auto it = pool_.find(identifier);
  if (it == pool_.end() || it->second.empty()) return nullptr;
  // The last cell pooled is the first handed out.
  auto cell = it->second.back();
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

void TableView::registerCell(const std::string& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

// The path is ignored. An unregistered identifier is logged and gets a default-style cell carrying
// that identifier, so it can still be pooled later.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, IndexPath /*path*/) {
  if (auto cell = dequeueReusableCell(identifier)) return cell;
  auto it = factories_.find(identifier);
  if (it == factories_.end()) {
    log("dequeueReusableCell", "no cell registered for the identifier " + identifier);
    return std::make_shared<TableViewCell>(TableViewCellStyle::Default, identifier);
  }
  return it->second();
}

void TableView::layoutSubviews() {
  // The model must be current before any geometry is read.
  reloadModelIfNeeded();
  Rect b = bounds();
  if (tableHeader_) {
    tableHeader_->setFrame(Rect(0, 0, b.width(), tableHeader_->frame().height()));
  }
  if (tableFooter_) {
    double h = tableFooter_->frame().height();
    // The footer view is pinned to the bottom of the content.
    tableFooter_->setFrame(Rect(0, std::max(0.0, contentSize().height - h), b.width(), h));
  }
  std::vector<IndexPath> want;
  rowsMeeting(b, want);
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (!std::binary_search(want.begin(), want.end(), it->first)) {
      // The confirmation is hidden before the erase, while visible_ can still find the cell's
      // button.
      if (deleteConfirmation_ == it->first) hideDeleteConfirmation();
      auto cell = it->second;
      it = visible_.erase(it);
      enqueue(cell);
    } else {
      ++it;
    }
  }
  auto ds = dataSource_.lock();
  auto dl = tableDelegate_.lock();
  for (const IndexPath& path : want) {
    auto found = visible_.find(path);
    std::shared_ptr<TableViewCell> cell;
    bool fresh = found == visible_.end();
    if (fresh) {
      // Without a data source no cell can be made, so the loop stops at the first row that has
      // none.
      if (!ds) break;
      cell = ds->cellForRow(*this, path);
      // The row stays empty and is asked for again at the next layout.
      if (!cell) {
        log("layoutSubviews", "the data source gave no cell for a row");
        continue;
      }
      visible_[path] = cell;
    } else {
      cell = found->second;
    }
    // Every wanted cell, new or kept, gets its path, frame, selection and editing state refreshed,
    // because its row may have moved.
    cell->table_ = this;
    cell->path_ = path;
    cell->setFrame(rectForRow(path));
    cell->setSelected(selected_.count(path) > 0);
    cell->setEditing(editing_);
    if (cell->superview() != this) addSubview(cell);
    // Only cells that have just come into view are announced to the delegate.
    if (fresh && dl) dl->willDisplayCell(*this, *cell, path);
  }
  // Headers and footers are placed after the cells so that they can be raised above them.
  placeHeaders(b);
  // The refresh controls stay behind the rows; headers stay in front of them.
  for (auto* list : {&headers_, &footers_}) {
    for (auto& [s, v] : *list) bringSubviewToFront(v.get());
  }
}

// A header sits at sec.y. A footer sits after the last row, or right after the header when the
// section has no rows; for the example above that is 116. Views that leave the visible rect are
// removed and forgotten, so the delegate is asked for them again when they return. With no
// delegate view but a title, a grey 14-point label inset 15 on each side is used. With neither,
// nothing is shown.
void TableView::placeHeaders(const Rect& visible) {
  auto dl = tableDelegate_.lock();
  for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
    auto& sec = sections_[s];
    for (int which = 0; which < 2; ++which) {
      bool header = which == 0;
      double h = header ? sec.headerHeight : sec.footerHeight;
      double y =
          header ? sec.y : (sec.rowY.empty() ? sec.y + sec.headerHeight : sec.rowY.back() + sec.rowHeight.back());
      auto& list = header ? headers_ : footers_;
      Rect r(0, y, visible.width(), h);
      bool show = h > 0 && r.intersects(visible);
      auto it = list.find(s);
      if (!show) {
        if (it != list.end()) {
          if (it->second->superview() == this) it->second->removeFromSuperview();
          list.erase(it);
        }
        continue;
      }
      if (it == list.end()) {
        std::shared_ptr<View> v = dl ? (header ? dl->viewForHeader(*this, s) : dl->viewForFooter(*this, s)) : nullptr;
        const std::string& title = header ? sec.headerTitle : sec.footerTitle;
        if (!v && !title.empty()) {
          auto holder = std::make_shared<View>();
          auto label = std::make_shared<Label>(Rect(15, 0, visible.width() - 30, h));
          label->setText(title);
          label->setFont(Font::system(14));
          label->setTextColor(Color::gray());
          holder->addSubview(label);
          v = holder;
        }
        if (!v) continue;
        it = list.emplace(s, v).first;
      }
      it->second->setFrame(r);
      if (it->second->superview() != this) addSubview(it->second);
    }
  }
}

TableViewCell* TableView::cellForRow(IndexPath path) {
  // Laying out first makes a pending reload or scroll show in the answer.
  layoutIfNeeded();
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() {
  layoutIfNeeded();
  std::vector<TableViewCell*> out;
  for (auto& [path, cell] : visible_) out.push_back(cell.get());
  return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  std::vector<IndexPath> out;
  for (auto& [path, cell] : visible_) out.push_back(path);
  return out;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) {
  layoutIfNeeded();
  for (auto& [path, c] : visible_) {
    if (c.get() == cell) return path;
  }
  return std::nullopt;
}

View* TableView::headerViewForSection(int section) {
  layoutIfNeeded();
  auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second.get();
}

// The first path in the set's order, not the order in which rows were selected.
std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

void TableView::selectRow(std::optional<IndexPath> path, bool animated, TableViewScrollPosition position) {
  // In single selection, any call clears the earlier selection, so a path of none only deselects.
  // The delegate is not told.
  if (!allowsMultipleSelection_) {
    for (auto& p : selected_) {
      if (auto it = visible_.find(p); it != visible_.end()) it->second->setSelected(false, animated);
    }
    selected_.clear();
  }
  if (!path) return;
  selected_.insert(*path);
  if (auto it = visible_.find(*path); it != visible_.end()) it->second->setSelected(true, animated);
  if (position != TableViewScrollPosition::None) scrollToRow(*path, position, animated);
}

void TableView::deselectRow(IndexPath path, bool animated) {
  selected_.erase(path);
  if (auto it = visible_.find(path); it != visible_.end()) it->second->setSelected(false, animated);
}

// The order of a tap: a cell not attached to this table is ignored; a tap while a delete button
// shows only hides it; the delegate may redirect or cancel the selection; with multiple selection,
// a selected target is toggled off; otherwise the other rows are deselected, with callbacks, and
// the target is selected. The target may be a row other than the tapped one.
void TableView::userTappedCell(TableViewCell& cell) {
  if (cell.table_ != this) return;
  if (deleteConfirmation_) {
    hideDeleteConfirmation();
    return;
  }
  if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_)) return;
  auto dl = tableDelegate_.lock();
  std::optional<IndexPath> target = dl ? dl->willSelectRow(*this, cell.path_) : std::optional<IndexPath>(cell.path_);
  if (!target) return;
  if (allowsMultipleSelection_ && selected_.count(*target)) {
    deselectRow(*target, false);
    if (dl) dl->didDeselectRow(*this, *target);
    return;
  }
  if (!allowsMultipleSelection_) {
    // A copy, because deselectRow erases from selected_ while the loop runs.
    auto previous = selected_;
    for (auto& p : previous) {
      if (p == *target) continue;
      deselectRow(p, false);
      if (dl) dl->didDeselectRow(*this, p);
    }
  }
  selected_.insert(*target);
  if (auto it = visible_.find(*target); it != visible_.end()) it->second->setSelected(true, false);
  if (dl) dl->didSelectRow(*this, *target);
}

void TableView::setEditing(bool editing, bool animated) {
  editing_ = editing;
  hideDeleteConfirmation();
  // Cells that appear later get the mode from layoutSubviews.
  for (auto& [path, cell] : visible_) cell->setEditing(editing, animated);
}

bool TableView::showDeleteConfirmation(IndexPath path) {
  auto ds = dataSource_.lock();
  // The swipe needs a data source that commits edits, an editable row, a Delete editing style and
  // a cell in view.
  if (!ds || !ds->hasCommitEditingStyle() || !ds->canEditRow(*this, path)) return false;
  auto dl = tableDelegate_.lock();
  if (dl && dl->editingStyleForRow(*this, path) != TableViewCellEditingStyle::Delete) return false;
  auto it = visible_.find(path);
  if (it == visible_.end()) return false;
  // Only one row shows the button at a time.
  hideDeleteConfirmation();
  auto& cell = *it->second;
  // The button is made once per cell and kept across reuse. Its action looks up the cell's current
  // table_ and path_ when tapped, so a reused cell deletes the row it shows now, and a pooled cell
  // deletes nothing.
  if (!cell.deleteButton_) {
    cell.deleteButton_ = std::make_shared<Button>();
    cell.deleteButton_->setIdentifier("deleteConfirmation");
    cell.deleteButton_->setBackgroundColor(Color::red());
    std::weak_ptr<View> weak = cell.weak_from_this();
    cell.deleteButton_->addTarget(
        [weak](Control&) {
          auto v = weak.lock();
          if (!v) return;
          auto* c = static_cast<TableViewCell*>(v.get());
          if (c->table_) c->table_->commitDelete(c->path_);
        },
        kControlEventTouchUpInside);
  }
  cell.deleteButton_->setTitle(dl ? dl->titleForDeleteConfirmationButton(*this, path) : "删除");
  cell.addSubview(cell.deleteButton_);
  cell.setNeedsLayout();
  deleteConfirmation_ = path;
  return true;
}

void TableView::hideDeleteConfirmation() {
  if (!deleteConfirmation_) return;
  if (auto it = visible_.find(*deleteConfirmation_); it != visible_.end() && it->second->deleteButton_) {
    it->second->deleteButton_->removeFromSuperview();
  }
  deleteConfirmation_.reset();
}

void TableView::commitDelete(IndexPath path) {
  hideDeleteConfirmation();
  // Keeps the table alive through the callback, in case the data source drops its last owner while
  // committing.
  auto keep = shared_from_this();
  if (auto ds = dataSource_.lock()) ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
}

void TableView::userSwipedCell(TableViewCell& cell) {
  // Swipes are ignored in editing mode.
  if (!editing_ && cell.table_ == this) showDeleteConfirmation(cell.path_);
}

std::vector<std::string> TableView::sectionIndexTitles() {
  reloadModelIfNeeded();
  return indexTitles_;
}

bool TableView::selectSectionIndexTitle(const std::string& title) {
  reloadModelIfNeeded();
  auto it = std::find(indexTitles_.begin(), indexTitles_.end(), title);
  auto ds = dataSource_.lock();
  if (it == indexTitles_.end() || !ds) return false;
  // The index of the first matching title is passed on; by default the data source returns it as
  // the section. A section out of range is rejected.
  int section = ds->sectionForSectionIndexTitle(*this, title, static_cast<int>(it - indexTitles_.begin()));
  if (section < 0 || section >= static_cast<int>(sections_.size())) return false;
  Point o = contentOffset();
  o.y = std::clamp(sections_[section].y, minimumContentOffset().y, maximumContentOffset().y);
  setContentOffset(o);
  return true;
}

void TableView::contentOffsetChanged() {
  ScrollView::contentOffsetChanged();
  // Only a drag hides the delete button; offset changes made in code leave it shown.
  if (isDragging()) hideDeleteConfirmation();
}

// Reads the last built model without reloading, e.g. "3 rows index=[A B] (editing)" or "1 row".
std::string TableView::describeDetails() const {
  int n = 0;
  for (auto& s : sections_) n += static_cast<int>(s.rowY.size());
  std::string d = std::to_string(n) + (n == 1 ? " row" : " rows");
  if (!indexTitles_.empty()) {
    d += " index=[";
    for (size_t i = 0; i < indexTitles_.size(); ++i) d.append(i ? " " : "").append(terminalText(indexTitles_[i]));
    d += "]";
  }
  if (editing_) d += " (editing)";
  return d;
}

}  // namespace plat
