#pragma once
// A vertical list of rows in sections, plain or grouped. The data source gives the counts and the cells, the
// delegate the heights, headers and reactions. Only the rows in view have cells: a cell that scrolls away goes to
// a pool by its reuse identifier, and dequeueReusableCell hands it out again after calling its prepareForReuse.
// reloadData takes effect at the next layout (the driver and the visible-cell queries lay out first). Selection
// follows a tap on a cell; a swipe to the left on an editable row shows its delete button. Main thread only.
//
// Heights: a row is rowHeight (44) unless the delegate says otherwise; a section header is 28 points when it has a
// title, else 10 in the grouped style and 0 in the plain style, unless the delegate says otherwise (the same for
// footers); the table's own header and footer views keep their heights.

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace plat {

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSections(TableView& /*table*/) { return 1; }
  virtual int numberOfRows(TableView& table, int section) = 0;
  virtual std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) = 0;
  virtual std::string titleForHeader(TableView& /*table*/, int /*section*/) { return ""; }
  virtual std::string titleForFooter(TableView& /*table*/, int /*section*/) { return ""; }
  virtual bool canEditRow(TableView& /*table*/, IndexPath /*path*/) { return true; }
  // A data source that commits edits allows the swipe to delete.
  virtual void commitEditingStyle(TableView& /*table*/, TableViewCellEditingStyle /*style*/, IndexPath /*path*/) {}
  virtual bool hasCommitEditingStyle() const { return false; }
  // The titles of the index along the right edge; none shows no index.
  virtual std::vector<std::string> sectionIndexTitles(TableView& /*table*/) { return {}; }
  virtual int sectionForSectionIndexTitle(TableView& /*table*/, const std::string& /*title*/, int index) {
    return index;
  }
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual double heightForRow(TableView& table, IndexPath path);
  virtual double heightForHeader(TableView& table, int section);
  virtual double heightForFooter(TableView& table, int section);
  virtual std::shared_ptr<View> viewForHeader(TableView& /*table*/, int /*section*/) { return nullptr; }
  virtual std::shared_ptr<View> viewForFooter(TableView& /*table*/, int /*section*/) { return nullptr; }
  // The row to select instead (or none to select nothing).
  virtual std::optional<IndexPath> willSelectRow(TableView& /*table*/, IndexPath path) { return path; }
  virtual void didSelectRow(TableView& /*table*/, IndexPath /*path*/) {}
  virtual void didDeselectRow(TableView& /*table*/, IndexPath /*path*/) {}
  virtual TableViewCellEditingStyle editingStyleForRow(TableView& /*table*/, IndexPath /*path*/) {
    return TableViewCellEditingStyle::Delete;
  }
  virtual std::string titleForDeleteConfirmationButton(TableView& /*table*/, IndexPath /*path*/) { return "删除"; }
  virtual void willDisplayCell(TableView& /*table*/, TableViewCell& /*cell*/, IndexPath /*path*/) {}
};

class TableView : public ScrollView {
 public:
  explicit TableView(const Rect& frame = Rect(), TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }
  const WeakRef<TableViewDataSource>& dataSource() const { return dataSource_; }
  void setDataSource(WeakRef<TableViewDataSource> dataSource);
  const WeakRef<TableViewDelegate>& tableDelegate() const { return tableDelegate_; }
  // Also the scroll view's delegate.
  void setDelegate(WeakRef<TableViewDelegate> delegate);

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double h);
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle s) { separatorStyle_ = s; }
  std::optional<Color> separatorColor() const { return separatorColor_; }
  void setSeparatorColor(std::optional<Color> c) { separatorColor_ = std::move(c); }
  // The section index's text colour and the band behind it.
  std::optional<Color> sectionIndexColor() const { return sectionIndexColor_; }
  void setSectionIndexColor(std::optional<Color> c) { sectionIndexColor_ = std::move(c); }
  std::optional<Color> sectionIndexBackgroundColor() const { return sectionIndexBackgroundColor_; }
  void setSectionIndexBackgroundColor(std::optional<Color> c) { sectionIndexBackgroundColor_ = std::move(c); }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }
  bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
  void setAllowsSelectionDuringEditing(bool on) { allowsSelectionDuringEditing_ = on; }
  const std::shared_ptr<View>& tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableFooterView() const { return tableFooter_; }
  void setTableFooterView(std::shared_ptr<View> view);

  // --- data
  void reloadData();
  void reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  void insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation);
  void beginUpdates() {}
  void endUpdates() { reloadData(); }
  int numberOfSections();
  int numberOfRowsInSection(int section);
  // The total of rows over all sections.
  int numberOfRows();

  // --- geometry (content coordinates)
  Rect rectForRow(IndexPath path);
  Rect rectForHeaderInSection(int section);
  std::optional<IndexPath> indexPathForRowAtPoint(Point p);
  void scrollToRow(IndexPath path, TableViewScrollPosition position, bool animated);

  // --- cells
  // The cell of the row while it is in view, else null.
  TableViewCell* cellForRow(IndexPath path);
  std::vector<TableViewCell*> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  std::optional<IndexPath> indexPathForCell(const TableViewCell* cell);
  View* headerViewForSection(int section);
  // A pooled cell of that identifier (after its prepareForReuse), or null.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
  using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;
  void registerCell(const std::string& identifier, CellFactory factory);
  // A pooled cell, or a new one from the registered factory.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath path);

  // --- selection
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  void selectRow(std::optional<IndexPath> path, bool animated, TableViewScrollPosition position);
  void deselectRow(IndexPath path, bool animated);

  // --- editing
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated = false);
  // The delete button of a swiped row; false when the row cannot be deleted.
  bool showDeleteConfirmation(IndexPath path);
  void hideDeleteConfirmation();

  // --- section index
  std::vector<std::string> sectionIndexTitles();
  // A tap on an index title: scrolls to the section the data source names.
  bool selectSectionIndexTitle(const std::string& title);

  // --- called by cells
  void userTappedCell(TableViewCell& cell);
  void userSwipedCell(TableViewCell& cell);

  void layoutSubviews() override;
  std::string describeDetails() const override;

 protected:
  void contentOffsetChanged() override;

 private:
  // The rows' tops are a running sum over the whole table, so both they and the rows' bottoms only grow: the rows
  // in view and the row at a point are found by binary search. The vectors keep their room across reloads.
  struct Section {
    double y = 0;
    double end = 0;  // the bottom of its footer
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowY, rowHeight;
    std::string headerTitle, footerTitle;
  };
  void reloadModelIfNeeded();
  // The first section that reaches below y.
  size_t firstSectionEndingBelow(double y) const;
  // The rows with a height that meet the visible bounds, in order.
  void rowsMeeting(const Rect& visible, std::vector<IndexPath>& into) const;
  void enqueue(const std::shared_ptr<TableViewCell>& cell);
  void placeHeaders(const Rect& visible);
  void commitDelete(IndexPath path);
  double automaticHeaderHeight(int section) const;
  double automaticFooterHeight(int section) const;
  friend class TableViewDelegate;

  TableViewStyle style_;
  WeakRef<TableViewDataSource> dataSource_;
  WeakRef<TableViewDelegate> tableDelegate_;
  double rowHeight_ = 44;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  std::optional<Color> separatorColor_;
  std::optional<Color> sectionIndexColor_, sectionIndexBackgroundColor_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool allowsSelectionDuringEditing_ = false;
  bool editing_ = false;
  std::shared_ptr<View> tableHeader_, tableFooter_;
  bool needsReload_ = true;
  bool reloading_ = false;
  std::vector<Section> sections_;
  std::vector<std::string> indexTitles_;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
  std::map<std::string, CellFactory> factories_;
  std::map<int, std::shared_ptr<View>> headers_, footers_;
  std::set<IndexPath> selected_;
  std::optional<IndexPath> deleteConfirmation_;
};

}  // namespace plat
