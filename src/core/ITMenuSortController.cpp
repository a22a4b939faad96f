/*
 * Drives the sort or theme drop-down list. data() fills the rows from a bundle list on first use,
 * and cellForRow draws each row and selects the one whose value equals sortName. viewDidAppear
 * sizes the view to fit the rows, and a tap goes to the weakly held delegate with the list's type
 * and the tapped record.
 */
#include "core/ITMenuSortController.h"

#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {
constexpr const char* kCellIdentifier = "ITMenuSortController";
}  // namespace

const std::vector<ITkeepanSort>& ITMenuSortController::data() {
  // Only an empty list is loaded, so a list given through setData is kept. A list that loads empty
  // is looked up again on the next read.
  if (data_.empty()) data_ = ITkeepanSort::sortsInBundleList(type == "sort" ? "sorts.plist" : "classify.plist");
  return data_;
}

void ITMenuSortController::viewDidAppear(bool animated) {
  plat::TableViewController::viewDidAppear(animated);
  auto& root = *view();
  const plat::Rect f = root.frame();
  // The view takes the full screen width and 44 points per row, so 5 rows give a height of 220.
  root.setFrame(plat::Rect(f.x(), f.y(), plat::Screen::current().size().width,
                           kRowHeight * static_cast<double>(tableView().numberOfRows())));
  IT_LOG("viewDidAppear");
}

int ITMenuSortController::numberOfRows(plat::TableView&, int) { return static_cast<int>(data().size()); }

std::shared_ptr<plat::TableViewCell> ITMenuSortController::cellForRow(plat::TableView& table, plat::IndexPath path) {
  auto cell = table.dequeueReusableCell(kCellIdentifier);
  if (!cell) {
    cell = std::make_shared<plat::TableViewCell>(plat::TableViewCellStyle::Default, kCellIdentifier);
    cell->textLabel().setTextAlignment(plat::TextAlignment::Center);
    cell->setSelectedBackgroundView(std::make_shared<plat::ImageView>(plat::Image::named("button_div_selected")));
  }
  const ITkeepanSort& record = data()[static_cast<size_t>(path.row)];
  cell->textLabel().setText(record.label);
  // Selecting here scrolls the row in force to the top as it is drawn.
  if (record.value == sortName) table.selectRow(path, true, plat::TableViewScrollPosition::Top);
  return cell;
}

void ITMenuSortController::didSelectRow(plat::TableView& table, plat::IndexPath path) {
  IT_LOG("ITMenuSort 点击");
  if (auto d = menuSortDelegate.lock()) d->menuSortTableView(table, path, type, data()[static_cast<size_t>(path.row)]);
}
