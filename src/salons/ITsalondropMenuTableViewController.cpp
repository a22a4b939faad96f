/*
 * Shows a dropdown menu of titled buttons and reports which one was tapped. setListArray stores
 * the titles and, once the view is loaded, sizes it and reloads; viewDidLoad applies titles stored
 * earlier. Each row's button gets the title with two leading spaces and, where one exists, the
 * image at the same index. A tap sends the delegate either the title without blanks or the row
 * index.
 */
#include "salons/ITsalondropMenuTableViewController.h"

#include "core/ITDropdownMenuCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"

namespace {

constexpr const char* kCellIdentifier = "ITDropdownMenuCell";

// The title without any space or line break, as the page matches it.
std::string withoutBlanks(const std::string& title) {
  // For example, "  My salon" becomes "Mysalon", since inner spaces go as well.
  std::string out;
  for (char c : title) {
    if (c != ' ' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

}  // namespace

void ITsalondropMenuTableViewController::viewDidLoad() {
  plat::TableViewController::viewDidLoad();
  tableView().setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  setListArray(listArray);
}

void ITsalondropMenuTableViewController::setListArray(std::vector<std::string> titles) {
  listArray = std::move(titles);
  if (!isViewLoaded()) return;
  // Three titles give a view 105 wide and 132 high.
  view()->setFrame(plat::Rect(0, 0, kWidth, kRowHeight * static_cast<double>(listArray.size())));
  tableView().reloadData();
}

int ITsalondropMenuTableViewController::numberOfRows(plat::TableView&, int) {
  return static_cast<int>(listArray.size());
}

double ITsalondropMenuTableViewController::heightForRow(plat::TableView&, plat::IndexPath) { return kRowHeight; }

std::shared_ptr<plat::TableViewCell> ITsalondropMenuTableViewController::cellForRow(plat::TableView& table,
                                                                                    plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITDropdownMenuCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) cell = std::make_shared<ITDropdownMenuCell>(kCellIdentifier);
  const auto row = static_cast<size_t>(path.row);
  auto& button = *cell->menuButton;
  button.setTag(path.row);
  button.setTitle("  " + listArray[row]);
  button.setTitleColor(plat::Color::whiteColor());
  button.setContentEdgeInsets(plat::EdgeInsets{});
  button.setBackgroundImage(plat::Image::named("icon_btn4_normal"));
  button.setBackgroundImage(plat::Image::named("icon_btn4_hightlight"), plat::kControlStateHighlighted);
  // With fewer images than titles, the later rows set no image.
  if (row < listImagesArray.size()) {
    button.setImage(plat::Image::named(listImagesArray[row]));
    button.setImage(plat::Image::named(listImagesArray[row]), plat::kControlStateHighlighted);
  }
  // A reused row keeps one action.
  button.removeTarget(this);
  // The button's action holds the menu weakly, so the rows do not keep the menu alive.
  auto weak = std::weak_ptr<ITsalondropMenuTableViewController>(
      std::static_pointer_cast<ITsalondropMenuTableViewController>(shared_from_this()));
  button.addTarget(
      [weak](plat::Control& sender) {
        if (auto menu = weak.lock()) menu->menuButtonClick(sender);
      },
      plat::kControlEventTouchUpInside, this);
  return cell;
}

void ITsalondropMenuTableViewController::menuButtonClick(plat::Control& sender) {
  auto d = delegate.lock();
  if (!d) return;
  auto* button = dynamic_cast<plat::Button*>(&sender);
  // When the sender is not a Button, the index is reported even in title mode.
  if (theCluestoCharacters && button) return d->salondropMenuSelect(withoutBlanks(button->currentTitle()));
  // The index goes as decimal text, for example "2" for the third row.
  d->salondropMenuSelect(std::to_string(sender.tag()));
}
