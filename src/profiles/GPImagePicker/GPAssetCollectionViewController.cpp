/*
 * Shows one album's assets as a table whose third section holds rows of square thumbnails, with
 * the row count and geometry worked out from the view width on each call. Every appearance rereads
 * the group's assets, rebuilds the footer text from the delegate and scrolls to the last row.
 * Cells report taps by their place in the row, and this page turns that place into an index into
 * assets. In multiple mode it keeps selectedAssets and the done button's count; in single mode it
 * hands the tapped asset to the delegate at once.
 */
#include "profiles/GPImagePicker/GPAssetCollectionViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/standins/photos/AssetsGroup.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/GPImagePicker/GPImagePickerFooterView.h"

using plat::Rect;

namespace {

constexpr const char* kCellIdentifier = "AssetCell";
constexpr auto kDoneDelay = std::chrono::milliseconds(10);

}  // namespace

namespace profiles {

// Filter type 1, like any value other than 0 and 2, maps to photos; buildFooter uses this to set
// the group's filter back after counting.
plat::AssetsFilter assetsFilter(int filterType) {
  switch (filterType) {
    case 0:
      return plat::AssetsFilter::AllAssets;
    case 2:
      return plat::AssetsFilter::AllVideos;
    default:
      return plat::AssetsFilter::AllPhotos;
  }
}

}  // namespace profiles

GPAssetCollectionViewController::GPAssetCollectionViewController() = default;

// Fits as many whole thumbnails as the width holds and spreads the rest evenly over the gaps
// before, between and after them. A width of 320 gives 4 columns, a margin of round(20 / 5) = 4
// and a row height of 79. A width under one thumbnail leaves all three at zero, which numberOfRows
// reads as no rows.
GPAssetCollectionViewController::Geometry GPAssetCollectionViewController::geometryFor(double width) {
  Geometry g;
  g.columns = static_cast<int>(std::floor(width / kThumbnail));
  if (g.columns <= 0) return g;
  g.margin = std::round((width - g.columns * kThumbnail) / (g.columns + 1));
  g.rowHeight = g.margin + kThumbnail;
  return g;
}

void GPAssetCollectionViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  // The page hands itself to the table, buttons and cells as a shared pointer, so a shared_ptr
  // must already own it when the view loads.
  auto me = std::static_pointer_cast<GPAssetCollectionViewController>(shared_from_this());
  tableView = plat::makeView<plat::TableView>("tableView", Rect(0, 0, W, H - kBottomBar));
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
  tableView->setAllowsSelection(true);
  tableView->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  tableView->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(tableView);

  auto bar = plat::makeView<plat::View>("bottomBar", Rect(0, H - kBottomBar, W, kBottomBar));
  bar->setBackgroundColor(plat::Color::whiteColor());
  auto line = std::make_shared<plat::View>(Rect(0, 0, W, 1));
  line->setBackgroundColor(plat::Color::rgb(235, 235, 235));
  bar->addSubview(line);
  const auto blue = plat::Color::rgb(46, 132, 192);
  albumsBtn = plat::makeView<plat::Button>("albumsBtn", Rect(10, 8, 65, 30));
  albumsBtn->setTitle("相册");
  albumsBtn->setTitleColor(blue);
  albumsBtn->setFont(plat::Font::system(16));
  albumsBtn->addTarget(me, &GPAssetCollectionViewController::goBackAction, plat::kControlEventTouchUpInside);
  bar->addSubview(albumsBtn);
  rightBtn = plat::makeView<plat::Button>("rightBtn", Rect(W - 75, 8, 65, 30));
  rightBtn->addTarget(me, &GPAssetCollectionViewController::done, plat::kControlEventTouchUpInside);
  rightBtn->setEnabled(false);
  // The button's face: it lies on the button, which reads as what it says; touches go through to the button.
  btnTitLbl = plat::makeView<plat::Label>("btnTitLbl", Rect(0, 0, 65, 30));
  btnTitLbl->setUserInteractionEnabled(false);
  btnTitLbl->setBackgroundColor(plat::Color::clear());
  btnTitLbl->setTextAlignment(plat::TextAlignment::Center);
  btnTitLbl->setTextColor(blue);
  btnTitLbl->setFont(plat::Font::system(16));
  btnTitLbl->setText("完成");
  rightBtn->addSubview(btnTitLbl);
  bar->addSubview(rightBtn);
  bar->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleTopMargin);
  root.addSubview(bar);
  updateRightBarButtonItem();
}

void GPAssetCollectionViewController::setShowsCancelButton(bool shows) {
  showsCancelButton = shows;
  updateRightBarButtonItem();
}

void GPAssetCollectionViewController::setAllowsMultipleSelection(bool allows) {
  allowsMultipleSelection = allows;
  updateRightBarButtonItem();
}

void GPAssetCollectionViewController::updateRightBarButtonItem() {
  // In multiple mode the right button is left as it is. Single mode shows the cancel item only
  // when showsCancelButton is set.
  if (allowsMultipleSelection) return;
  if (!showsCancelButton) {
    navigationItem().setRightBarButtonItem(nullptr);
    return;
  }
  std::weak_ptr<GPAssetCollectionViewController> weak =
      std::static_pointer_cast<GPAssetCollectionViewController>(shared_from_this());
  // The closure holds the page weakly, so the item does not keep it alive, and a tap after the
  // page is gone does nothing.
  auto item = plat::BarButtonItem::withTitle("取消", [weak](plat::BarButtonItem&) {
    if (auto page = weak.lock()) page->cancel();
  });
  navigationItem().setRightBarButtonItem(item);
}

void GPAssetCollectionViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  // Reloads before counting rows so the scroll targets the last row of the fresh list; with no
  // rows nothing scrolls.
  reloadData();
  navigationItem().setHidesBackButton(true);
  const int rows = numberOfRows(*tableView, kGridSection);
  if (rows > 0)
    tableView->scrollToRow(plat::IndexPath{kGridSection, rows - 1}, plat::TableViewScrollPosition::Bottom, animated);
}

void GPAssetCollectionViewController::reloadData() {
  // Every appearance reads the album anew; what the last one read goes first, so no asset shows twice.
  assets.clear();
  // Without a group the list stays empty; null assets are skipped so the cells never get one.
  if (assetsGroup) {
    for (auto& asset : assetsGroup->assets()) {
      if (asset) assets.push_back(std::move(asset));
    }
  }
  tableView->reloadData();
  buildFooter();
}

void GPAssetCollectionViewController::buildFooter() {
  const double W = view()->bounds().width();
  if (!showsFooterDescription || !assetsGroup) {
    tableView->setTableFooterView(std::make_shared<GPImagePickerFooterView>(Rect(0, 0, W, 4)));
    return;
  }
  // The group's filter is switched to count photos and videos separately, then set to the page's
  // own filter again.
  assetsGroup->setAssetsFilter(plat::AssetsFilter::AllPhotos);
  const auto photos = static_cast<size_t>(assetsGroup->numberOfAssets());
  assetsGroup->setAssetsFilter(plat::AssetsFilter::AllVideos);
  const auto videos = static_cast<size_t>(assetsGroup->numberOfAssets());
  assetsGroup->setAssetsFilter(profiles::assetsFilter(filterType));
  auto footer = std::make_shared<GPImagePickerFooterView>(Rect(0, 0, W, 48));
  std::optional<std::string> text;
  // Only the description for the page's filter type is asked for. A missing delegate, a filter
  // type outside 0 to 2 or a nullopt answer leaves the label empty.
  if (auto d = delegate.lock()) {
    if (filterType == 1) text = d->descriptionForNumberOfPhotos(*this, photos);
    if (filterType == 2) text = d->descriptionForNumberOfVideos(*this, videos);
    if (filterType == 0) text = d->descriptionForNumberOfPhotosAndVideos(*this, photos, videos);
  }
  footer->titleLabel->setText(text.value_or(""));
  tableView->setTableFooterView(footer);
}

int GPAssetCollectionViewController::numberOfSections(plat::TableView&) { return 3; }

int GPAssetCollectionViewController::numberOfRows(plat::TableView&, int section) {
  if (section != kGridSection) return 0;
  const int n = geometryFor(view()->bounds().width()).columns;
  if (n <= 0) return 0;
  // Rounds up so a partial last row counts: 10 assets in 4 columns give (10 + 3) / 4 = 3 rows.
  return static_cast<int>((assets.size() + static_cast<size_t>(n) - 1) / static_cast<size_t>(n));
}

double GPAssetCollectionViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return geometryFor(view()->bounds().width()).rowHeight;
}

std::shared_ptr<plat::TableViewCell> GPAssetCollectionViewController::cellForRow(plat::TableView& table,
                                                                                 plat::IndexPath path) {
  const Geometry g = geometryFor(view()->bounds().width());
  // A new cell is built with the columns and margin for the width at that moment; a reused cell
  // keeps the ones it was built with.
  auto cell = std::dynamic_pointer_cast<GPImagePickerAssetCell>(table.dequeueReusableCell(kCellIdentifier));
  if (!cell) {
    cell = std::make_shared<GPImagePickerAssetCell>(kCellIdentifier, imageSize, g.columns, g.margin);
    cell->setSelectionStyle(plat::TableViewCellSelectionStyle::None);
    cell->delegate = std::static_pointer_cast<GPAssetCollectionViewController>(shared_from_this());
  }
  cell->setAllowsMultipleSelection(allowsMultipleSelection);
  // The row shows assets from columns * row up to columns * row + columns, cut at the end. With 10
  // assets and 4 columns, row 2 gets indices 8 and 9, and the cell hides its other two thumbnails.
  const size_t first = static_cast<size_t>(g.columns) * static_cast<size_t>(path.row);
  const size_t last = std::min(first + static_cast<size_t>(g.columns), assets.size());
  std::vector<std::shared_ptr<plat::PhotoAsset>> row;
  if (first < last)
    row.assign(assets.begin() + static_cast<std::ptrdiff_t>(first), assets.begin() + static_cast<std::ptrdiff_t>(last));
  cell->setAssets(row);
  // Each thumbnail's tick is set from selectedAssets, since a reused cell still shows the ticks of
  // the row it showed before.
  for (size_t i = 0; i < row.size(); ++i) {
    if (isSelected(row[i])) {
      cell->selectAssetAtIndex(static_cast<int>(i));
    } else {
      cell->deselectAssetAtIndex(static_cast<int>(i));
    }
  }
  return cell;
}

bool GPAssetCollectionViewController::isSelected(const std::shared_ptr<plat::PhotoAsset>& asset) const {
  // Compares the shared pointers, so an asset counts as ticked only when it is the same object
  // that was ticked.
  return std::find(selectedAssets.begin(), selectedAssets.end(), asset) != selectedAssets.end();
}

bool GPAssetCollectionViewController::assetCell(GPImagePickerAssetCell&, int) {
  // Refuses only in multiple mode, with a maximum in force and at least that many assets already
  // ticked.
  return !(allowsMultipleSelection && limitsMaximumNumberOfSelection &&
           selectedAssets.size() >= maximumNumberOfSelection);
}

void GPAssetCollectionViewController::assetCell(GPImagePickerAssetCell& cell, bool selected, int index) {
  const auto path = tableView->indexPathForCell(&cell);
  // A cell no longer in the table, or a place past the last asset, changes nothing.
  if (!path) return;
  const size_t at =
      static_cast<size_t>(geometryFor(view()->bounds().width()).columns) * static_cast<size_t>(path->row) +
      static_cast<size_t>(index);
  if (at >= assets.size()) return;
  const auto& asset = assets[at];
  // In single mode any report, whatever its selected flag, picks the asset at once.
  if (!allowsMultipleSelection) {
    if (auto d = delegate.lock()) d->didFinishPickingAsset(*this, asset);
    return;
  }
  if (selected) {
    // A second tick of the same asset is not added, so each asset appears once, in tick order.
    if (!isSelected(asset)) selectedAssets.push_back(asset);
  } else {
    std::erase(selectedAssets, asset);
    if (selectedAssets.size() == maximumNumberOfSelection) {
      if (auto d = delegate.lock(); d && d->hasAssetCollectionViewControllerDidSelectedMaxNum()) {
        d->assetCollectionViewControllerDidSelectedMaxNum();
      }
    }
  }
  updateDoneButton();
}

void GPAssetCollectionViewController::updateDoneButton() {
  if (selectedAssets.empty()) {
    btnTitLbl->setText("完成");
    rightBtn->setEnabled(false);
    return;
  }
  char text[64];
  // Shows the ticked count over maximumNumberOfSelection in parentheses after the label, for
  // example 2 of 9 as 2/9.
  std::snprintf(text, sizeof text, "完成(%lu/%lu)", static_cast<unsigned long>(selectedAssets.size()),
                static_cast<unsigned long>(maximumNumberOfSelection));
  btnTitLbl->setText(text);
  rightBtn->setEnabled(true);
}

void GPAssetCollectionViewController::done() {
  std::weak_ptr<GPAssetCollectionViewController> weak =
      std::static_pointer_cast<GPAssetCollectionViewController>(shared_from_this());
  // The delegate gets the ticked assets, in tick order, on a later turn of the main loop after
  // kDoneDelay; if the page is gone by then, nothing is sent.
  plat::Application::current().mainLoop().postAfter(kDoneDelay, [weak] {
    auto page = weak.lock();
    if (!page) return;
    if (auto d = page->delegate.lock()) d->didFinishPickingAssets(*page, page->selectedAssets);
  });
}

void GPAssetCollectionViewController::cancel() {
  if (auto d = delegate.lock()) d->assetCollectionViewControllerDidCancel(*this);
}

void GPAssetCollectionViewController::goBackAction() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}
