#pragma once
// A spinning picker, headless: each component is a column whose rows (the delegate's views) are stacked in a
// scrolling area; a touch on a row turns the wheel to it (the row becomes the selection and the delegate hears of
// it). A row scrolled out of view is reached by scrolling first, as a finger spins the wheel. The selection starts at
// row 0 of every component. Main thread only.

#include <memory>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/ScrollView.h"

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
  // The row's view; `reusing` is the view the row had before the last reload, or null.
  virtual std::shared_ptr<View> viewForRow(PickerView& picker, int row, int component,
                                           std::shared_ptr<View> reusing) = 0;
  virtual void didSelectRow(PickerView& picker, int row, int component) {
    (void)picker;
    (void)row;
    (void)component;
  }
  virtual double rowHeightForComponent(PickerView& picker, int component) {
    (void)picker;
    (void)component;
    return 44;
  }
};

class PickerView : public ScrollView {
 public:
  PickerView();
  explicit PickerView(const Rect& frame);

  void setDataSource(WeakRef<PickerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  void setDelegate(WeakRef<PickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

  int numberOfComponents() const { return static_cast<int>(rows_.size()); }
  // -1 when the component has no rows or does not exist.
  int selectedRowInComponent(int component) const;
  void selectRow(int row, int component, bool animated);
  // Asks the data source and the delegate again; a selection beyond the new rows goes back to row 0.
  void reloadAllComponents();
  // The view of a row, while the picker holds one.
  View* viewForRow(int row, int component) const;

  std::string describeDetails() const override;

 private:
  void userTouchedRow(int row, int component);

  WeakRef<PickerViewDataSource> dataSource_;
  WeakRef<PickerViewDelegate> delegate_;
  std::vector<std::vector<std::shared_ptr<View>>> rows_;
  std::vector<int> selected_;
};

}  // namespace plat
