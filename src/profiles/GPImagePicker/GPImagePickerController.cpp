/*
 * Builds the album list from the shared photo library, with one enumeration per group kind, and
 * keeps only groups that still hold assets under the filter, reloading the table as each one
 * arrives. Tapping a row configures and pushes an asset grid that copies this controller's
 * selection settings. The grid reports back through the grid delegate methods here. Picks and
 * cancels go through handOver and cancel, and footer text requests pass straight through; each one
 * reaches the weakly held delegate only after its has...() check. Library callbacks and the cancel
 * button hold this controller weakly, so they do nothing once it is released.
 */
#include "profiles/GPImagePicker/GPImagePickerController.h"

#include <algorithm>

#include "core/ITNavigationController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/standins/photos/AssetsGroup.h"
#include "platform/standins/photos/ImagePickerMedia.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/GPImagePicker/GPAssetCollectionViewController.h"
#include "profiles/GPImagePicker/GPImagePickerGroupCell.h"
#include "profiles/ITAddPhotoView.h"

namespace {

// Reuse identifier for every album cell, whether dequeued or newly made in cellForRow.
constexpr const char* kAlbumCellIdentifier = "Cell";

}  // namespace

GPImagePickerController::GPImagePickerController() { setTitle("图片"); }

std::shared_ptr<plat::ViewController> GPImagePickerController::forAddPhotoView(ITAddPhotoView& view) {
  auto picker = std::make_shared<GPImagePickerController>();
  // The add-photo view itself becomes the delegate, held weakly so the picker does not keep it
  // alive; shared_from_this requires the view to be owned by a shared_ptr already.
  picker->delegate =
      std::weak_ptr<GPImagePickerControllerDelegate>(std::static_pointer_cast<ITAddPhotoView>(view.shared_from_this()));
  picker->allowsMultipleSelection = true;
  picker->limitsMaximumNumberOfSelection = true;
  // A negative limit on the view clamps to 0 instead of wrapping to a huge size_t, e.g. -1 gives
  // 0.
  picker->maximumNumberOfSelection = static_cast<size_t>(std::max(view.picturesMaxSize, 0));
  // Filter 1 is the one that didSelectRow pairs with the photos footer description.
  picker->filterType = 1;
  // The caller presents this navigation stack, not the picker on its own.
  return std::make_shared<ITNavigationController>(picker);
}

void GPImagePickerController::setShowsCancelButton(bool shows) {
  // The flag is stored even when no bar item is made, so viewDidLoad can apply it again and the
  // grid can copy it.
  showsCancelButton = shows;
  if (!shows) {
    navigationItem().setRightBarButtonItem(nullptr);
    return;
  }
  // The button's action holds the controller weakly, so the bar item does not keep the picker
  // alive and a tap after release does nothing.
  std::weak_ptr<GPImagePickerController> weak = std::static_pointer_cast<GPImagePickerController>(shared_from_this());
  auto item = plat::BarButtonItem::withTitle("取消", [weak](plat::BarButtonItem&) {
    if (auto page = weak.lock()) page->cancel();
  });
  item->setIdentifier("cancelBtn");
  navigationItem().setRightBarButtonItem(item);
}

void GPImagePickerController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  // showsCancelButton is a public field that callers may set without the setter, so it is applied
  // here once the page loads.
  setShowsCancelButton(showsCancelButton);
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  auto me = std::static_pointer_cast<GPImagePickerController>(shared_from_this());
  tableView = plat::makeView<plat::TableView>("tableView", root.bounds());
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  // The table's data source and delegate are weak references to this controller.
  tableView->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  tableView->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  root.addSubview(tableView);

  std::weak_ptr<GPImagePickerController> weak = me;
  // The filter is converted once and captured by value, so every group of every kind gets the same
  // one.
  const plat::AssetsFilter filter = profiles::assetsFilter(filterType);
  // assetsGroups grows in the order the group callbacks arrive; kinds are requested starting with
  // saved photos.
  for (auto kind :
       {plat::AssetsGroupType::SavedPhotos, plat::AssetsGroupType::PhotoStream, plat::AssetsGroupType::Album,
        plat::AssetsGroupType::Event, plat::AssetsGroupType::Faces, plat::AssetsGroupType::Library}) {
    plat::PhotoLibrary::shared().enumerateGroups(
        kind,
        [weak, filter](std::shared_ptr<plat::AssetsGroup> group) {
          auto page = weak.lock();
          if (!page || !group) return;
          // The filter is set before the count is read, so an album with nothing under the filter
          // counts 0 and is left out.
          group->setAssetsFilter(filter);
          if (group->numberOfAssets() <= 0) return;
          page->assetsGroups.push_back(std::move(group));
          // Reloads once per kept group, so the list fills in as albums arrive.
          page->tableView->reloadData();
        },
        [weak](const std::string& error) {
          // A failure from any kind lands here, and accessRefused raises only one alert for all of
          // them.
          if (auto page = weak.lock()) page->accessRefused(error);
        });
  }
}

void GPImagePickerController::accessRefused(const std::string& error) {
  plat::log("GPImagePickerController::viewDidLoad", "Error: " + error);
  // Every album's enumeration fails alike: the user is asked once.
  if (accessAlert_) return;
  // The alert reports its button to this controller weakly; any button then cancels the pick
  // through clickedButtonAtIndex.
  accessAlert_ = std::make_shared<plat::AlertView>(
      "提示", plat::localized("tips_authorization_photo"),
      plat::WeakRef<plat::AlertViewDelegate>(std::static_pointer_cast<GPImagePickerController>(shared_from_this())),
      "确定");
  accessAlert_->show();
}

// The button index is ignored: closing the alert always reports a cancel to the delegate, if it
// takes that call.
void GPImagePickerController::clickedButtonAtIndex(plat::AlertView&, int) { cancel(); }

void GPImagePickerController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  auto* nav = navigationController();
  // Styles are saved only when no album row is selected. Coming back from a grid leaves the tapped
  // row selected until the deselect below, so the styles saved on the first appearance are kept.
  if (nav && !tableView->indexPathForSelectedRow() && fullScreenLayoutEnabled) {
    auto& bar = nav->navigationBar();
    previousBarStyle = bar.barStyle();
    previousBarTranslucent = bar.isTranslucent();
    previousStatusBarStyle = plat::UiApplication::shared().statusBarStyle();
    bar.setTranslucent(false);
  }
  // Clears the row left selected by the tap that pushed a grid, after the check above has read it.
  if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRow(*selected, animated);
}

void GPImagePickerController::viewWillDisappear(bool animated) {
  // Restores the saved styles every time the page disappears, including when a grid is pushed over
  // it.
  plat::ViewController::viewWillDisappear(animated);
  if (auto* nav = navigationController()) {
    nav->navigationBar().setBarStyle(previousBarStyle);
    nav->navigationBar().setTranslucent(previousBarTranslucent);
  }
  plat::UiApplication::shared().setStatusBarStyle(previousStatusBarStyle, true);
}

int GPImagePickerController::numberOfRows(plat::TableView&, int) { return static_cast<int>(assetsGroups.size()); }

double GPImagePickerController::heightForRow(plat::TableView&, plat::IndexPath) { return kRowHeight; }

std::shared_ptr<plat::TableViewCell> GPImagePickerController::cellForRow(plat::TableView& table, plat::IndexPath path) {
  // A fresh cell is made only when none is free to reuse, and its disclosure arrow is set once
  // because reused cells keep it.
  auto cell = std::dynamic_pointer_cast<GPImagePickerGroupCell>(table.dequeueReusableCell(kAlbumCellIdentifier));
  if (!cell) {
    cell = std::make_shared<GPImagePickerGroupCell>(kAlbumCellIdentifier);
    cell->setAccessoryType(plat::TableViewCellAccessory::DisclosureIndicator);
  }
  // No bound check here; this relies on the table asking only for rows below numberOfRows.
  const auto& group = assetsGroups[static_cast<size_t>(path.row)];
  cell->imageView().setImage(group->posterImage());
  cell->titleLabel->setText(group->name());
  // Not `"(" + std::to_string(...)`: g++ 12 at -O2 and above warns (-Wstringop-overflow) of that, wrongly.
  const std::string count = std::to_string(group->numberOfAssets());
  cell->countLabel->setText("(" + count + ")");
  // Layout runs again because the label widths depend on the new texts.
  cell->setNeedsLayout();
  return cell;
}

void GPImagePickerController::didSelectRow(plat::TableView&, plat::IndexPath path) {
  // A row outside the list does nothing.
  if (path.row < 0 || static_cast<size_t>(path.row) >= assetsGroups.size()) return;
  const auto& group = assetsGroups[static_cast<size_t>(path.row)];
  // The grid copies the selection settings at push time, so changing them here later does not
  // reach a grid already on screen.
  auto grid = std::make_shared<GPAssetCollectionViewController>();
  grid->setTitle(group->name());
  // This controller becomes the grid's delegate, so picks, cancels and footer texts come back
  // through the methods below.
  grid->delegate = std::static_pointer_cast<GPImagePickerController>(shared_from_this());
  grid->assetsGroup = group;
  grid->filterType = filterType;
  grid->showsCancelButton = showsCancelButton;
  grid->fullScreenLayoutEnabled = fullScreenLayoutEnabled;
  grid->allowsMultipleSelection = allowsMultipleSelection;
  grid->limitsMinimumNumberOfSelection = limitsMinimumNumberOfSelection;
  grid->limitsMaximumNumberOfSelection = limitsMaximumNumberOfSelection;
  grid->minimumNumberOfSelection = minimumNumberOfSelection;
  grid->maximumNumberOfSelection = maximumNumberOfSelection;
  grid->showsHeaderButton = false;
  auto d = delegate.lock();
  // The footer shows only when the picker's delegate can describe the current filter: 1 asks about
  // photos, 2 about videos and 0 about both. Any other filter, or no delegate, means no footer.
  grid->showsFooterDescription = d && ((filterType == 1 && d->hasDescriptionForNumberOfPhotos()) ||
                                       (filterType == 2 && d->hasDescriptionForNumberOfVideos()) ||
                                       (filterType == 0 && d->hasDescriptionForNumberOfPhotosAndVideos()));
  // Without a navigation controller nothing is pushed.
  if (auto* nav = navigationController()) nav->pushViewController(grid, true);
}

void GPImagePickerController::handOver(const std::vector<std::shared_ptr<plat::PhotoAsset>>& assets) {
  // Holds this controller until the method returns, so a delegate that drops its last reference
  // while handling the pick does not free it mid-call.
  auto keep = shared_from_this();
  auto d = delegate.lock();
  if (!d) return;
  // The will-finish call comes first and is sent even when the delegate has no hand-over method.
  if (d->hasImagePickerControllerWillFinishPickingMedia()) d->imagePickerControllerWillFinishPickingMedia(*this);
  if (!d->hasImagePickerController1()) return;
  std::vector<plat::ImagePickerMedia> media;
  // Media keep the order of assets; each asset is dereferenced, so none may be null.
  for (const auto& asset : assets) media.push_back(plat::makeAssetMedia(*asset));
  d->imagePickerController1(*this, media);
}

void GPImagePickerController::didFinishPickingAsset(GPAssetCollectionViewController&,
                                                    const std::shared_ptr<plat::PhotoAsset>& asset) {
  // A single pick is wrapped in a one-element list, so both paths share handOver.
  handOver({asset});
}

void GPImagePickerController::didFinishPickingAssets(GPAssetCollectionViewController&,
                                                     const std::vector<std::shared_ptr<plat::PhotoAsset>>& assets) {
  handOver(assets);
}

void GPImagePickerController::assetCollectionViewControllerDidCancel(GPAssetCollectionViewController&) { cancel(); }

void GPImagePickerController::cancel() {
  // keep serves the same purpose as in handOver. A delegate without the cancel method gets
  // nothing, and the picker stays on screen.
  auto keep = shared_from_this();
  auto d = delegate.lock();
  if (d && d->hasImagePickerControllerDidCancel1()) d->imagePickerControllerDidCancel1(*this);
}

std::optional<std::string> GPImagePickerController::descriptionForNumberOfPhotos(GPAssetCollectionViewController&,
                                                                                 size_t numberOfPhotos) {
  auto d = delegate.lock();
  // Returns nullopt when there is no delegate or it lacks the method; otherwise the delegate's
  // text, even an empty one, is passed on. The two methods below follow the same rule.
  if (!d || !d->hasDescriptionForNumberOfPhotos()) return std::nullopt;
  return d->descriptionForNumberOfPhotos(*this, numberOfPhotos);
}

std::optional<std::string> GPImagePickerController::descriptionForNumberOfVideos(GPAssetCollectionViewController&,
                                                                                 size_t numberOfVideos) {
  auto d = delegate.lock();
  if (!d || !d->hasDescriptionForNumberOfVideos()) return std::nullopt;
  return d->descriptionForNumberOfVideos(*this, numberOfVideos);
}

std::optional<std::string> GPImagePickerController::descriptionForNumberOfPhotosAndVideos(
    GPAssetCollectionViewController&, size_t numberOfPhotos, size_t numberOfVideos) {
  auto d = delegate.lock();
  if (!d || !d->hasDescriptionForNumberOfPhotosAndVideos()) return std::nullopt;
  return d->descriptionForNumberOfPhotosAndVideos(*this, numberOfPhotos, numberOfVideos);
}

void GPImagePickerController::assetCollectionViewControllerDidSelectedMaxNum() {
  // Forwarded only when the delegate implements it; the has... override in the header always
  // answers true.
  auto d = delegate.lock();
  if (d && d->hasImagePickerControllerDidSelectedTheMaxNumberOfImages()) {
    d->imagePickerControllerDidSelectedTheMaxNumberOfImages();
  }
}
