#pragma once
// A spinning list of rows in one or more columns (wheels), as pages pick a value from a list with it. Each column
// shows the rows around its selection: the selected row in the middle band, the rows above and below it as far as
// the wheel's height holds (cut at its edges), each a tappable item; the rest are not on screen. A finger turns a
// column by dragging it up or down (by whole rows of its height, kept within its first and last row), or by
// tapping a row in view; a turn that settles on another row, and every tap on a row, select it and tell the
// delegate. A selection made in code tells nobody. Rows come from the data source and, per row as it comes into
// view, from the delegate's view or title. A wheel of several columns names them "<wheel>.column<N>". Main thread
// only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {

class Button;
class GestureRecognizer;
class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& picker) = 0;
  virtual int numberOfRowsInComponent(PickerView& picker, int component) = 0;
};

class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  // A view for the row; null falls back to the title.
  virtual std::shared_ptr<View> viewForRow(PickerView& picker, int row, int component) {
    (void)picker;
    (void)row;
    (void)component;
    return nullptr;
  }
  virtual std::string titleForRow(PickerView& picker, int row, int component) {
    (void)picker;
    (void)component;
    return std::to_string(row);
  }
  virtual double rowHeightForComponent(PickerView& picker, int component) {
    (void)picker;
    (void)component;
    return 44;
  }
  virtual void didSelectRow(PickerView& picker, int row, int component) {
    (void)picker;
    (void)row;
    (void)component;
  }
};

class PickerView : public View {
 public:
  static constexpr double kRowHeight = 44;
  // How far a finger moves up or down on a column before it turns the wheel rather than taps a row.
  static constexpr double kTurnSlop = 10;

  PickerView() = default;
  explicit PickerView(const Rect& frame) { setFrame(frame); }

  void setDataSource(WeakRef<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(WeakRef<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Asks the data source again (and the delegate for the rows in view); selections beyond the new row counts go
  // back to row 0.
  void reloadAllComponents();
  int numberOfComponents() const { return static_cast<int>(columns_.size()); }
  int numberOfRowsInComponent(int component) const;
  // -1 for a column that does not exist.
  int selectedRowInComponent(int component) const;
  // The delegate's row height for the column (kRowHeight without a delegate or for a height that is not positive).
  double rowHeightForComponent(int component);
  // In code: the column turns to the row and the delegate is not told. A row out of range is ignored.
  void selectRow(int row, int component, bool animated);
  // What a user's tap on a row does: the column turns to it, and the delegate is told (also of the row already
  // selected).
  void rowTapped(int row, int component);
  // What a finger dragging the column by `points` does (positive: down, bringing the rows above to the middle):
  // the column settles on the nearest whole row, kept within the first and the last, and the delegate is told when
  // it settled on another row.
  void spin(int component, double points);

  // The view a finger turns the column by, null for a column that does not exist.
  View* columnView(int component) const;
  // The item of the row while it is in view, else null.
  View* rowView(int row, int component) const;
  // The first and the last row of the column in view ({0, -1} when none).
  std::pair<int, int> rowsInView(int component);

  void layoutSubviews() override;
  std::string describeDetails() const override;

 private:
  struct Column {
    std::shared_ptr<View> view;
    std::shared_ptr<GestureRecognizer> turn;
    std::map<int, std::shared_ptr<Button>> shown;  // the items of the rows in view, by row
    int rows = 0;
    int selected = 0;
  };
  // The top of the selected row in the column: the middle band.
  double middleTop(int component);
  void placeRows(int component);
  std::shared_ptr<Button> makeRow(int row, int component);
  void tell(int row, int component);

  WeakRef<PickerViewDataSource> dataSource_;
  WeakRef<PickerViewDelegate> delegate_;
  std::vector<Column> columns_;
};

}  // namespace plat
