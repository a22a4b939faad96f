#pragma once
// A list that is its own data source and table delegate and holds its rows itself, typed (in the grouped style a
// list of sections, each a list of rows); its own delegate gives the cells and the optional per-row decisions. A row
// is read in place, never copied. Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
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

namespace core::detail {

template <class T>
struct IsRowList : std::false_type {};
template <class T>
struct IsRowList<std::vector<T>> : std::true_type {};

// The rows a list holds, of one record type at a time, behind one interface the list's own questions use.
class RowStore {
 public:
  virtual ~RowStore() = default;
  virtual const std::type_info& type() const = 0;
  virtual size_t size() const = 0;
  // The rows of a section in the grouped style: the entry's own list, none when the entry is no list.
  virtual size_t sectionSize(size_t section) const = 0;
  virtual void erase(size_t index) = 0;
  virtual void clear() = 0;
};

template <class T>
class TypedRows final : public RowStore {
 public:
  const std::type_info& type() const override { return typeid(T); }
  size_t size() const override { return rows.size(); }
  size_t sectionSize(size_t section) const override {
    if constexpr (IsRowList<T>::value) {
      return section < rows.size() ? rows[section].size() : 0;
    } else {
      return 0;
    }
  }
  void erase(size_t index) override { rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index)); }
  void clear() override { rows.clear(); }
  std::vector<T> rows;
};

}  // namespace core::detail

class ITBaseTableView : public plat::TableView, public plat::TableViewDataSource, public plat::TableViewDelegate {
 public:
  explicit ITBaseTableView(const plat::Rect& frame = plat::Rect(),
                           plat::TableViewStyle style = plat::TableViewStyle::Plain);

  // The list holds rows of one type; rows of another type replace what it held (a list is one kind of record).
  template <class T>
  void add(T item) {
    held<T>().push_back(std::move(item));
    reloadData();
  }
  template <class T>
  void add(size_t index, T item) {
    auto& rows = held<T>();
    rows.insert(rows.begin() + at(index, rows.size()), std::move(item));
    reloadData();
  }
  template <class T>
  void addAll(std::vector<T> list) {
    auto& rows = held<T>();
    rows.insert(rows.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    reloadData();
  }
  // Inserts the items at index, index + 1, ...; an empty list only reloads.
  template <class T>
  void addAll(size_t index, std::vector<T> list) {
    auto& rows = held<T>();
    rows.insert(rows.begin() + at(index, rows.size()), std::make_move_iterator(list.begin()),
                std::make_move_iterator(list.end()));
    reloadData();
  }
  // Replaces every row at once.
  template <class T>
  void setRows(std::vector<T> list) {
    held<T>() = std::move(list);
    reloadData();
  }
  template <class T>
  void replace(size_t index, T item) {
    auto& rows = held<T>();
    if (index < rows.size()) rows[index] = std::move(item);
    reloadData();
  }
  void remove(size_t index);
  void clear();

  // The row at the path, read in place: in the grouped style the row's entry of the section's list when the rows
  // are lists; otherwise the row of the whole list. Null when there is none or the rows are of another type.
  template <class T>
  const T* index(plat::IndexPath path) const {
    return const_cast<ITBaseTableView*>(this)->index<T>(path);
  }
  template <class T>
  T* index(plat::IndexPath path) {
    if (path.row < 0) return nullptr;
    const auto row = static_cast<size_t>(path.row);
    if (style() == plat::TableViewStyle::Grouped && path.section >= 0) {
      if (auto* sections = rows<std::vector<T>>()) {
        const auto section = static_cast<size_t>(path.section);
        if (section >= sections->size()) return nullptr;
        return row < (*sections)[section].size() ? &(*sections)[section][row] : nullptr;
      }
    }
    auto* list = rows<T>();
    return list && row < list->size() ? &(*list)[row] : nullptr;
  }
  // All rows, when they are of type T.
  template <class T>
  std::vector<T>* rows() {
    if (!store_ || store_->type() != typeid(T)) return nullptr;
    return &static_cast<core::detail::TypedRows<T>*>(store_.get())->rows;
  }
  template <class T>
  const std::vector<T>* rows() const {
    return const_cast<ITBaseTableView*>(this)->rows<T>();
  }
  size_t rowCount() const { return store_ ? store_->size() : 0; }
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

  plat::WeakRef<ITBaseTableViewDelegate> baseTableViewDelete;

 private:
  template <class T>
  std::vector<T>& held() {
    if (auto* list = rows<T>()) return *list;
    if (rowCount() > 0) dropRowsOfAnotherType(typeid(T));
    auto store = std::make_unique<core::detail::TypedRows<T>>();
    auto& list = store->rows;
    store_ = std::move(store);
    return list;
  }
  static std::ptrdiff_t at(size_t index, size_t size) {
    return static_cast<std::ptrdiff_t>(index < size ? index : size);
  }
  void dropRowsOfAnotherType(const std::type_info& type);
  void _initView();
  std::unique_ptr<core::detail::RowStore> store_;
  int totleSize_ = 0;
};
