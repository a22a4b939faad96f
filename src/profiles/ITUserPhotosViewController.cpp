/*
 * Shows a user's album as rows of four thumbnails, loaded page by page. On the own page it also
 * lets the user add photos, which are picked, uploaded and then linked to the user, or mark photos
 * and delete them. editType carries the mode between the menu, the edit bar and the async replies:
 * it is empty when idle and kEditAdd or kEditDelete while an edit is under way. dataSourceArray
 * holds the flat list of loaded photos, the table holds the same photos chunked into rows, and
 * willDeleteArray holds the marked photos with their flat indexes.
 */
#include "profiles/ITUserPhotosViewController.h"

#include <algorithm>

#include "core/ITPopupView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Refresh.h"
#include "profiles/GPImagePicker/GPImagePickerController.h"
#include "profiles/ITMeService.h"
#include "profiles/ITProfileSaveUtil.h"

using plat::Rect;

namespace {

constexpr double kEditBarHeight = 44;
constexpr double kMenuWidth = 130;
constexpr double kMenuRow = 44;
constexpr auto kEditBarAnimation = std::chrono::milliseconds(250);
constexpr const char* kEditAdd = "editadd";
constexpr const char* kEditDelete = "editdelete";

// Joins each item's id with semicolons and no trailing separator: ids a, b and c give "a;b;c", and
// an empty list gives an empty string.
template <class T>
std::string joined(const std::vector<T>& items, std::string (*id)(const T&)) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ";";
    out += id(item);
  }
  return out;
}

}  // namespace

std::shared_ptr<ITUserPhotosViewController> ITUserPhotosViewController::initWithUser(
    std::shared_ptr<ITUser> user, std::shared_ptr<std::vector<ITUserPhotos>> andDataSource) {
  auto page = std::make_shared<ITUserPhotosViewController>();
  page->setTitle("相册");
  page->userInfo = std::move(user);
  // May be null, in which case setRetureDataArray never copies the album back.
  page->retureDataArray = std::move(andDataSource);
  return page;
}

// Chunks the flat list into rows of four, in order, with the last row holding the remainder: 9
// photos give rows of 4, 4 and 1, and no photos give no rows.
std::vector<std::vector<ITUserPhotos>> ITUserPhotosViewController::dataProcessing(
    const std::vector<ITUserPhotos>& photos) {
  std::vector<std::vector<ITUserPhotos>> rows;
  for (size_t k = 0; k < photos.size(); k += 4) {
    rows.emplace_back(photos.begin() + static_cast<std::ptrdiff_t>(k),
                      photos.begin() + static_cast<std::ptrdiff_t>(std::min(k + 4, photos.size())));
  }
  return rows;
}

void ITUserPhotosViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITUserPhotosViewController>();
  auto backItem = UIBarButtonItemExtension::itemWithTarget(me, &ITUserPhotosViewController::back, "icon_goback_normal",
                                                           "icon_goback_highlight");
  backItem->customView()->setIdentifier("backBtn");
  navigationItem().setLeftBarButtonItem(backItem);
  // Only the own page (userType 0) gets the menu item. Otherwise rightItem stays null, which is
  // why the enabling helpers check it.
  if (userType == 0) {
    rightItem = UIBarButtonItemExtension::itemWithTarget(me, &ITUserPhotosViewController::more, "icon_nav_right_normal",
                                                         "icon_nav_right_normal");
    rightItem->customView()->setIdentifier("moreBtn");
    navigationItem().setRightBarButtonItem(rightItem);
  }
  addPhotoView = std::make_shared<ITAddPhotoView>();
  addPhotoView->parentViewCtl = me;
  addPhotoView->delegate = me;
  addPhotoView->multiPhotoPicker = &GPImagePickerController::forAddPhotoView;

  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, 0, W, H));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(tableView);
  // Added inside the table and sized to the whole view, so it covers the rows area while the album
  // is empty or failed.
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_photo"), "tips_photos_emtpy");
  emptyAndErrorView->setFrame(Rect(0, 0, W, H));
  tableView->addSubview(emptyAndErrorView);

  // The add and delete menu under the right bar item, and the edit bar waiting below the bottom edge.
  menuView = plat::makeView<ITPopBackgroundView>("menuView", Rect(W - kMenuWidth - 5, 0, kMenuWidth, 3 * kMenuRow));
  menuView->setBackgroundColor(plat::Color::white(0.2, 0.9));
  menuView->setHidden(true);
  root.addSubview(menuView);
  const auto white = plat::Color::whiteColor();
  // The first row calls onCameraOne; the second calls onPictureMore, capped at kMaxPictures. Both
  // entries set the add mode.
  photosBtn = core::makeButton("photosBtn", plat::localized("view_photo_camera"), Rect(0, 0, kMenuWidth, kMenuRow),
                               menuView.get(), me, &ITUserPhotosViewController::photosBtnTouchUpInside, white);
  cameraBtn =
      core::makeButton("cameraBtn", plat::localized("view_photo_album"), Rect(0, kMenuRow, kMenuWidth, kMenuRow),
                       menuView.get(), me, &ITUserPhotosViewController::cameraBtnTouchUpInside, white);
  deleteBtn = core::makeButton("deleteBtn", "删除照片", Rect(0, 2 * kMenuRow, kMenuWidth, kMenuRow), menuView.get(), me,
                               &ITUserPhotosViewController::deleteBtnTouchUpInside, white);
  // Starts at y = H, just below the visible area. hiddenEditView slides it up, and the flexible
  // top margin keeps it at the bottom when the view resizes.
  toolBg = core::makeBox("toolBg", Rect(0, H, W, kEditBarHeight), &root);
  toolBg->setBackgroundColor(plat::Color::rgb(246, 246, 247));
  toolBg->setHidden(true);
  toolBg->setAutoresizingMask(plat::kAutoresizingFlexibleTopMargin);
  cancelBtn = core::makeButton("cancelDeleteBtn", "取消", Rect(0, 0, W / 2, kEditBarHeight), toolBg.get(), me,
                               &ITUserPhotosViewController::cancelDeleteTouchUpInside);
  confirmBtn = core::makeButton("confirmDeleteBtn", "删除", Rect(W / 2, 0, W / 2, kEditBarHeight), toolBg.get(), me,
                                &ITUserPhotosViewController::confirmDeleteTouchUpInside, plat::Color::red());

  pager = core::ListPager<ITUserPhotosResp, std::vector<ITUserPhotos>>::make(me, tableView, emptyAndErrorView);
  pager->toast = core::PageToast::Message;
  // Called for each page load. It copies the user id (empty when there is no user) and the page
  // number into the task it returns.
  pager->request = [this](int page) {
    return [id = userInfo ? userInfo->userId : std::string(), page] {
      return ITMeService::getUserPhotosWithUserId(id, kPageSize, page);
    };
  };
  pager->shape = [](std::vector<ITUserPhotos> photos) { return dataProcessing(photos); };
  // Since the table shows rows of four, the photo total is converted into a row count: 9 photos
  // give (9 + 3) / 4 = 3 rows.
  pager->rowTotal = [](int total) { return (total + 3) / 4; };
  // Keeps dataSourceArray as the flat list that delete marks and the browser index into. The first
  // page replaces it and later pages append to it; a failed reply leaves it unchanged.
  pager->onPage = [this](const ITUserPhotosResp& reply, core::PageLoad load) {
    if (!reply.isSuccessed()) return;
    const auto& list = reply.result.list;
    if (load == core::PageLoad::First) {
      dataSourceArray = list;
    } else {
      dataSourceArray.insert(dataSourceArray.end(), list.begin(), list.end());
    }
  };
  pager->reload();
}

std::shared_ptr<plat::TableViewCell> ITUserPhotosViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                       plat::IndexPath path) {
  // The page passes itself as the cell delegate, so thumbnail taps arrive in
  // itUserPhotoTableViewCellDelegateImageView.
  return ITUserPhotoTableViewCell::cellWithTableView(table, path, self<ITUserPhotosViewController>());
}

double ITUserPhotosViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITUserPhotoTableViewCell::rowHeight();
}

// --- the menu and the edit bar

void ITUserPhotosViewController::more() { menuView->change(); }

void ITUserPhotosViewController::photosBtnTouchUpInside() {
  menuView->dismiss();
  addPhotoView->onCameraOne();
  editType = kEditAdd;
}

void ITUserPhotosViewController::cameraBtnTouchUpInside() {
  menuView->dismiss();
  addPhotoView->picturesMaxSize = kMaxPictures;
  editType = kEditAdd;
  addPhotoView->onPictureMore();
}

void ITUserPhotosViewController::deleteBtnTouchUpInside() {
  menuView->dismiss();
  hiddenEditView(false);
  editType = kEditDelete;
  setBtnEnabled(true);
}

void ITUserPhotosViewController::hiddenEditView(bool hidden) {
  const double H = view()->bounds().height();
  const bool shown = !toolBg->isHidden();
  // Returns at once when the bar is already in the requested state. A second show therefore cannot
  // overwrite tempFooterHidden with the footer's forced-hidden state.
  if (shown == !hidden) return;
  auto* footer = tableView->refreshFooter();
  // While the bar is up, the refresh header and footer are hidden. The footer's own hidden state
  // is saved before hiding and restored when the bar goes away.
  if (hidden) {
    if (auto* header = tableView->refreshHeader()) header->setHidden(false);
    if (footer) footer->setHidden(tempFooterHidden);
  } else {
    if (auto* header = tableView->refreshHeader()) header->setHidden(true);
    tempFooterHidden = footer && footer->isHidden();
    if (footer) footer->setHidden(true);
    // The bar is unhidden before the slide, so it is seen moving up. When hiding, it is hidden
    // only after sliding back below the edge.
    toolBg->setHidden(false);
  }
  const double W = view()->bounds().width();
  auto bar = toolBg;
  plat::View::animate(
      kEditBarAnimation,
      [bar, hidden, H, W] { bar->setFrame(Rect(0, hidden ? H : H - kEditBarHeight, W, kEditBarHeight)); },
      [bar, hidden](bool) {
        if (hidden) bar->setHidden(true);
      });
}

// With true (delete mode), only the delete entry stays enabled and the menu item is disabled, so
// no add can start while marks are pending. With false, the reverse holds.
void ITUserPhotosViewController::setBtnEnabled(bool enabled) {
  deleteBtn->setEnabled(enabled);
  if (rightItem) rightItem->setEnabled(!enabled);
  cameraBtn->setEnabled(!enabled);
  photosBtn->setEnabled(!enabled);
}

void ITUserPhotosViewController::setAllBtnEnabled() {
  if (rightItem) rightItem->setEnabled(true);
  cameraBtn->setEnabled(true);
  photosBtn->setEnabled(true);
  deleteBtn->setEnabled(true);
}

// Returns the page to idle: the bar goes down, every control is enabled and the menu closes. It
// does not touch editType.
void ITUserPhotosViewController::loadViewToInit() {
  hiddenEditView(true);
  setAllBtnEnabled();
  menuView->dismiss();
}

void ITUserPhotosViewController::setRetureDataArray() {
  // Copies only when no edit mode is set and a shared vector was given.
  if (!editType.empty() || !retureDataArray) return;
  *retureDataArray = dataSourceArray;
}

// --- confirming and cancelling

void ITUserPhotosViewController::confirmDeleteTouchUpInside() {
  // Add mode: shows the loading view and uploads the picked pictures. upLoaderFile marks this
  // upload as one to link to the user once it succeeds.
  if (editType == kEditAdd) {
    upLoaderFile = true;
    showLoading();
    addPhotoView->uploadWithUrl(ITAddPhotoView::imageUploadUrl());
  } else if (editType == kEditDelete) {
    // If nothing is marked, a reminder is shown and the mode stays set, so the user can mark
    // photos and confirm again.
    if (willDeleteArray.empty()) {
      ITUIToastUtil::showRemindToastRes("tips_base_user_select_empty", view().get());
      return;
    }
    // Sends the marked photo ids as one string; marks with ids 7 and 9 send "7;9".
    const std::string ids = joined<std::pair<int, ITUserPhotos>>(
        willDeleteArray, [](const std::pair<int, ITUserPhotos>& entry) { return entry.second.photoId; });
    showLoading();
    ITAsynTaskExcutor::executeAsynTask(
        [userId = userInfo->userId, ids] { return ITMeService::deleteUserPhotosWithUserId(userId, ids); },
        whileShown<ITUserPhotosViewController>(
            [](const std::shared_ptr<ITUserPhotosViewController>& page, ITBaseResponse reply) {
              page->dismissLoading();
              if (!reply.isSuccessed()) {
                // Back to the delete mode with the marks kept, so the user can try again or cancel.
                page->editType = kEditDelete;
                ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
                return;
              }
              // The toast ends later: a page left by then is not reloaded.
              ITUIToastUtil::showCompleteToastRes("tips_base_user_delete_success", page->view().get(),
                                                  page->whileShown<ITUserPhotosViewController>(
                                                      [](const std::shared_ptr<ITUserPhotosViewController>& shown) {
                                                        // Drops the marks, pulls page 1 again so the album
                                                        // shows without the deleted photos, and returns the
                                                        // bar and controls to idle.
                                                        shown->willDeleteArray.clear();
                                                        shown->pager->pullDown(1);
                                                        shown->loadViewToInit();
                                                      }));
            }));
  } else {
    // With no mode set, confirm does nothing and leaves the menu and shared vector alone.
    return;
  }
  // Cleared right after the request starts; a failed delete or a failed upload sets the mode back.
  // Clearing it first also lets setRetureDataArray copy the list now.
  editType.clear();
  menuView->dismiss();
  setRetureDataArray();
}

void ITUserPhotosViewController::cancelDeleteTouchUpInside() {
  if (editType == kEditAdd) {
    // Add mode drops the picked pictures.
    addPhotoView->clearAllVlaue();
  } else if (editType == kEditDelete) {
    // Unmarks each recorded photo by its flat index, skipping any index the list no longer holds,
    // then rebuilds every row from the flat list.
    for (const auto& [index, photo] : willDeleteArray) {
      if (index >= 0 && static_cast<size_t>(index) < dataSourceArray.size()) {
        dataSourceArray[static_cast<size_t>(index)].deletePhoto = false;
      }
    }
    tableView->setRows(dataProcessing(dataSourceArray));
    willDeleteArray.clear();
  }
  editType.clear();
  loadViewToInit();
}

void ITUserPhotosViewController::back() {
  // Hands the album back before leaving and flags the shared user record's photos as edited.
  setRetureDataArray();
  if (userInfo) userInfo->editPhotos = true;
  if (auto* nav = navigationController()) nav->popViewController(true);
}

// --- photos

void ITUserPhotosViewController::itUserPhotoTableViewCellDelegateImageView(ITUserPhotoView& imageView,
                                                                           const std::vector<ITUserPhotos>&,
                                                                           plat::IndexPath cellIndexPath) {
  // The thumbnail's path holds the table row in section and the column in row, so row 2, column 1
  // is photo 2 * 4 + 1 = 9.
  photoTapped(cellIndexPath.section * 4 + cellIndexPath.row, imageView);
}

void ITUserPhotosViewController::photoTapped(int index, ITUserPhotoView& imageView) {
  // Ignores taps whose index falls outside the loaded list.
  if (index < 0 || static_cast<size_t>(index) >= dataSourceArray.size()) return;
  if (editType == kEditDelete) {
    ITUserPhotos& photo = dataSourceArray[static_cast<size_t>(index)];
    // In delete mode a tap toggles the mark. A marked photo is added to willDeleteArray with its
    // index; unmarking removes every entry with that index.
    photo.deletePhoto = !photo.deletePhoto;
    if (photo.deletePhoto) {
      willDeleteArray.emplace_back(index, photo);
    } else {
      std::erase_if(willDeleteArray, [index](const auto& entry) { return entry.first == index; });
    }
    // The table holds its own copy of each row, so the toggled photo is written into that copy
    // before the reload; without this, the reloaded row would still show the old tick.
    const int row = index / 4;
    if (auto* shown = tableView->index<std::vector<ITUserPhotos>>(plat::IndexPath{0, row})) {
      if (static_cast<size_t>(index % 4) < shown->size()) (*shown)[static_cast<size_t>(index % 4)] = photo;
    }
    tableView->reloadRows({plat::IndexPath{0, row}}, plat::TableViewRowAnimation::None);
    return;
  }
  // Outside delete mode, the browser gets every loaded photo and starts at the tapped one. Each
  // entry uses size argument 5, and each entry's view is the tapped thumbnail.
  std::vector<std::shared_ptr<STDImage>> images;
  for (const auto& photo : dataSourceArray) {
    auto image = std::make_shared<STDImage>();
    image->imageUrl = ITHttpImage::getImageUrlByFileName(photo.image, 5);
    // A local photo gets its device picture and its file name as the default; other photos get the
    // download placeholder image.
    if (photo.local) {
      image->defualtImageName = photo.image;
      image->defualtImage = photo.localImage;
    } else {
      image->defualtImageName = "icon_default_down";
    }
    image->imageView = std::static_pointer_cast<plat::ImageView>(imageView.shared_from_this());
    images.push_back(std::move(image));
  }
  browser = std::make_shared<STDImageBrowser>(std::move(images), index, true);
  browser->setTag(100);
  browser->delegate = self<ITUserPhotosViewController>();
  browser->show();
}

// --- adding

void ITUserPhotosViewController::itAddPhotoViewDelegateSelectPohotDone() {
  // Picking at least one picture goes straight to confirm, which starts the upload under the add
  // mode set by the menu entries.
  if (!addPhotoView->multiImageArray().empty()) confirmDeleteTouchUpInside();
}

void ITUserPhotosViewController::itAddPhotoViewDelegateCustomUpLoaderDidSuccess() {
  // Uploaded after the user left: the photos are not linked from a page no longer shown.
  if (!belongsToWindow()) return;
  // Only an upload started by confirm is linked; any other success report just ends the loading
  // view.
  if (!upLoaderFile) {
    dismissLoading();
    return;
  }
  // Cleared before linking, so a repeated success report ends the loading view instead of linking
  // the pictures a second time.
  upLoaderFile = false;
  linkPictures();
}

// Joins the ids of the uploaded images. If there are none there is nothing to link, so the page
// goes idle and shows a reminder.
void ITUserPhotosViewController::linkPictures() {
  const std::string ids =
      joined<ITImageResp>(addPhotoView->imageArray(), [](const ITImageResp& reply) { return reply.imageId; });
  if (ids.empty()) {
    dismissLoading();
    loadViewToInit();
    ITUIToastUtil::showRemindToastRes("tips_base_user_select_empty", view().get());
    return;
  }
  ITAsynTaskExcutor::executeAsynTask(
      [userId = userInfo->userId, ids] { return ITMeService::saveImageCorrelationWithUserId(userId, ids); },
      whileShown<ITUserPhotosViewController>(
          [](const std::shared_ptr<ITUserPhotosViewController>& page, ITBaseResponse reply) {
            page->upLoaderFile = false;
            // The toast ends later: a page left by then is not reloaded.
            profiles::endSave(page, reply, [](const std::shared_ptr<ITUserPhotosViewController>& shown) {
              shown->pager->pullDown(1);
              shown->addPhotoView->clearAllVlaue();
            });
          }));
}

void ITUserPhotosViewController::itAddPhotoViewDelegateCustomUpLoaderDidFail() {
  // Ignored once the page is off the window. Otherwise the loading view ends, the add mode returns
  // so confirm uploads again, and the picker's failure message is shown.
  if (!belongsToWindow()) return;
  dismissLoading();
  editType = kEditAdd;
  ITUIToastUtil::showCloseToastRes(addPhotoView->uploadFailureKey(), view().get());
}
