#pragma once
// A list that is its own data source and table delegate and holds its items itself (in the grouped style a list of
// sections, each a list of items); its own delegate gives the cells and the optional per-row decisions. Main
// thread only.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Object.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

// Each operation receives the list itself first. Where the list's answer depends on whether the delegate gives an
// answer at all, the delegate also says so (has...).
class ITBaseTableViewDelegate {
 public:
  virtual ~ITBaseTableViewDelegate() = default;
  virtual std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) = 0;
  virtual void didSelectRowAtIndexPath(ITBaseTableView& /*table*/, plat::IndexPath /*path*/) {}
  virtual double heightForRowAtIndexPath(ITBaseTableView& /*table*/, plat::IndexPath /*path*/) { return 0; }
  virtual bool hasHeightForRowAtIndexPath() const { return false; }
  virtual std::shared_ptr<plat::View> viewForHeaderInSection(ITBaseTableView& /*table*/, int /*section*/) {
    return nullptr;
  }
  virtual bool hasViewForHeaderInSection() const { return false; }
  virtual bool canEditRowAtIndexPath(ITBaseTableView& /*table*/, plat::IndexPath /*path*/) { return false; }
  virtual plat::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ITBaseTableView& /*table*/,
                                                                        plat::IndexPath /*path*/) {
    return plat::TableViewCellEditingStyle::None;
  }
  virtual std::string titleForHeaderInSection(ITBaseTableView& /*table*/, int /*section*/) { return ""; }
  virtual void commitEditingStyle(ITBaseTableView& /*table*/, plat::TableViewCellEditingStyle /*style*/,
                                  plat::IndexPath /*path*/) {}
};

class ITBaseTableView : public plat::TableView, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  using Items = std::vector<std::any>;

  explicit ITBaseTableView(const plat::Rect& frame = plat::Rect(),
                           plat::TableViewStyle style = plat::TableViewStyle::Plain);

  void add(std::any item);
  void add(size_t index, std::any item);
  void addAll(const Items& list);
  // Inserts the items at index, index + 1, ...; an empty list only reloads.
  void addAll(size_t index, const Items& list);
  void replace(size_t index, std::any item);
  void remove(size_t index);
  void clear();
  // The item of the row: in the grouped style the row's entry of the section's list when the section's entry is a
  // list; otherwise the entry of the whole list at the row. Empty when there is none.
  std::any index(plat::IndexPath path) const;
  Items& getAllItems() { return data; }
  int totleSize() const { return totleSize_; }
  void setTotleSize(int totleSize) { totleSize_ = totleSize; }

  // --- the table's questions
  int numberOfSections(plat::TableView& table) override;
  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  std::string titleForHeader(plat::TableView& table, int section) override;
  bool canEditRow(plat::TableView& table, plat::IndexPath path) override;
  void commitEditingStyle(plat::TableView& table, plat::TableViewCellEditingStyle style, plat::IndexPath path) override;
  bool hasCommitEditingStyle() const override { return true; }
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;
  double heightForHeader(plat::TableView& table, int section) override;
  std::shared_ptr<plat::View> viewForHeader(plat::TableView& table, int section) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath path) override;
  plat::TableViewCellEditingStyle editingStyleForRow(plat::TableView& table, plat::IndexPath path) override;

  Items data;
  plat::WeakRef<ITBaseTableViewDelegate> baseTableViewDelete;

 private:
  void _initView();
  int totleSize_ = 0;
};
