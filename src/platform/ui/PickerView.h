#pragma once
// A spinning list of rows in one or more columns, as pages pick a value from a short list with it. Every row is on
// screen as a tappable item (the headless stand-in for spinning the wheel to it); a tap selects the row and tells the
// delegate, a selection made in code tells nobody. Rows come from the data source and, per row, from the delegate's
// view or title. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/View.h"

namespace plat {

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

  PickerView() = default;
  explicit PickerView(const Rect& frame) { setFrame(frame); }

  void setDataSource(WeakRef<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(WeakRef<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Asks the data source and the delegate again; selections beyond the new row counts go back to row 0.
  void reloadAllComponents();
  int numberOfComponents() const { return static_cast<int>(rows_.size()); }
  int numberOfRowsInComponent(int component) const;
  // -1 for a column that does not exist.
  int selectedRowInComponent(int component) const;
  // In code: the delegate is not told. A row out of range is ignored.
  void selectRow(int row, int component, bool animated);
  // What a user's tap on the row does: select it and tell the delegate.
  void rowTapped(int row, int component);

  void layoutSubviews() override;
  std::string describeDetails() const override;

 private:
  struct Column {
    std::vector<std::shared_ptr<View>> rows;
    int selected = 0;
  };
  void markSelection(Column& column);

  WeakRef<PickerViewDataSource> dataSource_;
  WeakRef<PickerViewDelegate> delegate_;
  std::vector<Column> rows_;
};

}  // namespace plat
