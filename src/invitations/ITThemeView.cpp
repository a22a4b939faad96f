/*
 * Builds the first step of composing an invitation inside one scroll view: four theme buttons, the
 * theme text, a head-count row that slides up a picker panel, four photo slots and a next button.
 * Photos live in two parallel lists: the ids to send (photoSelectArray) and what the slots show
 * (photoImageURLArray). Each add or removal touches both at the same index, and then drawPhotos
 * redraws the slots. Photos come from an edited invitation's images or from the photo tools'
 * upload replies. panelOpen_ guards opening and closing the panel.
 */
#include "invitations/ITThemeView.h"

#include <algorithm>

#include "core/ITStringUtil.h"
#include "core/ITTextView.h"
#include "core/ITUIToastUtil.h"
#include "core/STDImage.h"
#include "core/STDImageBrowser.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace {

using plat::Rect;

// Height of the head-count panel; the shade covers the rest of the view above it, and the scroll
// offset is measured against it.
constexpr double kPanelHeight = 300;
constexpr auto kSlide = std::chrono::milliseconds(300);
constexpr const char* kAddPhoto = "me_btn_add_photo";

// One theme button: its tag, the word stored in themeString and matched against an edited
// invitation's type, the shown title, and the identifiers of its container and button.
struct Theme {
  int tag;
  const char* word;
  const char* title;
  const char* container;
  const char* identifier;
};
constexpr Theme kThemes[4] = {{20111, "FindProject", "找项目", "bProjectBtn", "findProjectBtn"},
                              {20112, "FindFund", "找资金", "bMonenyBtn", "findFundBtn"},
                              {20113, "FindTalent", "找人才", "bPersonBtn", "findTalentBtn"},
                              {20121, "MakeFriends", "交朋友", "sTakeAwayBtn", "makeFriendsBtn"}};
// One identifier for each of the four photo slots, by slot index.
constexpr const char* kSlotNames[4] = {"addImageViewZero", "addImageViewone", "addImageViewtwo", "addImageViewthree"};

// Cuts spaces, tabs and line breaks from both ends: "  hi \n" gives "hi", and blank-only text
// gives an empty string.
std::string trimmedBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::shared_ptr<ITThemeView> ITThemeView::initCustomView() {
  auto view = plat::makeView<ITThemeView>("themeView");
  const Rect screen = plat::Screen::current().bounds();
  view->setFrame(Rect(0, 0, screen.width(), screen.height() - 64));
  // build must come after the frame is set, since every layout in it is derived from bounds.
  view->build();
  return view;
}

void ITThemeView::build() {
  auto me = self<ITThemeView>();
  // Closures hold only this weak reference, so the view's own controls do not keep it alive.
  std::weak_ptr<ITThemeView> weak = me;
  const double w = bounds().width();
  themeScrollView = plat::makeView<plat::ScrollView>("themeScrollView", bounds());
  addSubview(themeScrollView);

  // Four equal columns: a 320-point width gives 80 per column, with each button 70 wide, inset 5
  // on each side.
  const double cell = w / 4;
  for (int i = 0; i < 4; ++i) {
    auto container = plat::makeView<plat::View>(kThemes[i].container, Rect(cell * i, 10, cell, 50));
    auto button = plat::makeView<plat::Button>(kThemes[i].identifier, Rect(5, 5, cell - 10, 40));
    button->setTitle(std::string(kThemes[i].title));
    button->setTitleColor(plat::Color::black());
    button->setTag(kThemes[i].tag);
    button->addTarget(
        [weak](plat::Control& sender) {
          if (auto view = weak.lock()) view->findInBusiness(static_cast<plat::Button&>(sender));
        },
        plat::kControlEventTouchUpInside);
    container->addSubview(button);
    themeScrollView->addSubview(container);
    themeButtons_.push_back(button);
  }

  themeTxtView = plat::makeView<ITTextView>("themeTxtView", Rect(15, 70, w - 30, 80));
  themeTxtView->setPlaceholder(placeHolderStr);
  themeTxtView->setDelegate(plat::WeakRef<plat::TextViewDelegate>(std::weak_ptr<ITThemeView>(me)));
  themeScrollView->addSubview(themeTxtView);

  themeInviteView = plat::makeView<plat::View>("themeInviteView", Rect(0, 160, w, 44));
  auto countTitle = plat::makeView<plat::Label>("inviteCountTitle", Rect(15, 0, 120, 44));
  countTitle->setText("邀约人数");
  themeInviteView->addSubview(countTitle);
  inviteCountLabel = plat::makeView<plat::Label>("inviteCountLabel", Rect(w - 115, 0, 100, 44));
  inviteCountLabel->setText("1人");
  themeInviteView->addSubview(inviteCountLabel);
  themeInviteView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto view = weak.lock()) view->inviteCountOperation();
  }));
  themeScrollView->addSubview(themeInviteView);

  contentView = plat::makeView<plat::View>("contentView", Rect(0, 0, w, 0));
  // Four square slots with 10-point gaps and margins: a 320 width gives a side of (320-50)/4 =
  // 67.5, with slot i at x = 10 + i*77.5.
  const double side = (w - 50) / 4;
  for (int i = 0; i < kMaxPhotos; ++i) {
    auto slot = plat::makeView<plat::ImageView>(kSlotNames[i], Rect(10 + i * (side + 10), 0, side, side));
    slot->setTag(i);
    slot->setUserInteractionEnabled(true);
    slot->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak, i](plat::GestureRecognizer&) {
      if (auto view = weak.lock()) view->showImageMax(i);
    }));
    contentView->addSubview(slot);
    photoSlots.push_back(slot);
  }
  themeScrollView->addSubview(contentView);
  nextPagerBtn = plat::makeView<plat::Button>("nextPagerBtn");
  nextPagerBtn->setTitle(std::string("下一步"));
  nextPagerBtn->setTitleColor(plat::Color::black());
  nextPagerBtn->addTarget(me, &ITThemeView::nextPagerSender, plat::kControlEventTouchUpInside);
  themeScrollView->addSubview(nextPagerBtn);
  // Needs contentView and nextPagerBtn to exist already; it places them according to whether the
  // count row shows.
  layoutBelowThemeText();

  pickerArray.clear();
  // Rows run from "1人" to "200人" and then "200+", 201 in all; getinviteCount reads "200+" as "-1".
  for (int n = 1; n <= 200; ++n) pickerArray.push_back(std::to_string(n) + "人");
  pickerArray.emplace_back("200+");
  hidePickerView = plat::makeView<plat::View>("themeHidePickerView", Rect(0, 0, w, bounds().height() - kPanelHeight));
  // A tap on the shade puts the head-count panel away: the screen reads it as that.
  hidePickerView->setAccessibilityValue("收起");
  hidePickerView->setBackgroundColor(plat::Color::black());
  hidePickerView->setAlpha(0.3);
  hidePickerView->setHidden(true);
  hidePickerView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto view = weak.lock()) view->closeCountPanel();
  }));
  addSubview(hidePickerView);
  // The panel starts just below the view's bottom edge, hidden, and slides up when opened.
  countPanel = plat::makeView<plat::View>("countPanel", Rect(0, bounds().height(), w, kPanelHeight));
  countPanel->setBackgroundColor(plat::Color::whiteColor());
  countPanel->setClipsToBounds(true);
  countPanel->setHidden(true);
  for (const auto& [identifier, title, x] :
       {std::tuple{"inviteCancelBtn", "取消", 10.0}, std::tuple{"inviteConfirmBtn", "确定", w - 70}}) {
    auto button = plat::makeView<plat::Button>(identifier, Rect(x, 0, 60, 44));
    button->setTitle(std::string(title));
    button->setTitleColor(plat::Color::black());
    // Both buttons only close the panel. The count is already taken from the wheel as it turns, in
    // didSelectRow, so cancel does not undo it.
    button->addTarget(me, &ITThemeView::closeCountPanel, plat::kControlEventTouchUpInside);
    countPanel->addSubview(button);
  }
  invitePickerView = plat::makeView<plat::PickerView>("invitePickerView", Rect(0, 44, w, kPanelHeight - 44));
  invitePickerView->setDataSource(plat::WeakRef<plat::PickerViewDataSource>(std::weak_ptr<ITThemeView>(me)));
  invitePickerView->setDelegate(plat::WeakRef<plat::PickerViewDelegate>(std::weak_ptr<ITThemeView>(me)));
  invitePickerView->reloadAllComponents();
  countPanel->addSubview(invitePickerView);
  addSubview(countPanel);

  // Starts with the first theme selected and only the first, empty slot shown.
  selectTheme(kThemes[0].tag);
  drawPhotos();
}

void ITThemeView::layoutBelowThemeText() {
  const double w = bounds().width();
  // With the count row hidden, the photos move up to where the row was (160); otherwise they sit
  // below it, at 160 + 44 + 10 = 214.
  const double top = countRowHidden_ ? 160 : 214;
  const double side = (w - 50) / 4;
  contentView->setFrame(Rect(0, top, w, side));
  nextPagerBtn->setFrame(Rect(15, top + side + 20, w - 30, 44));
  // Content height is the photo top + side + 20 gap + 44 button + 20 bottom margin, hence 84.
  themeScrollView->setContentSize({w, top + side + 84});
}

std::shared_ptr<plat::ViewController> ITThemeView::owningPage() const {
  // Walks up the responder chain to the first view controller, or gives null if the view sits in
  // no page; the photo tools use it as their parent.
  for (plat::Responder* r = nextResponder(); r; r = r->nextResponder()) {
    if (auto* page = dynamic_cast<plat::ViewController*>(r)) {
      return page->shared_from_this();
    }
  }
  return nullptr;
}

// An unknown tag changes neither the theme word nor the selection; the old button is deselected
// only when a button with that tag is found.
void ITThemeView::selectTheme(int tag) {
  for (const Theme& theme : kThemes) {
    if (theme.tag == tag) themeString = theme.word;
  }
  for (const auto& button : themeButtons_) {
    if (button->tag() != tag) continue;
    if (topBtn) topBtn->setSelected(false);
    button->setSelected(true);
    topBtn = button;
  }
}

void ITThemeView::findInBusiness(plat::Button& button) { selectTheme(button.tag()); }

std::string ITThemeView::getThemeTxtViewContent() const { return themeTxtView->text(); }

std::string ITThemeView::getinviteCount() const {
  const std::string shownCount = inviteCountLabel->text();
  // The shown text becomes the count that is sent: "12人" gives "12", "200+" gives "-1", and any
  // other text is returned as it is.
  if (shownCount == "200+") return "-1";
  const std::string suffix = "人";
  if (shownCount.size() >= suffix.size() &&
      shownCount.compare(shownCount.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return shownCount.substr(0, shownCount.size() - suffix.size());
  }
  return shownCount;
}

std::string ITThemeView::inviteViewImageids() const {
  std::string ids;
  for (const SentPhoto& photo : photoSelectArray) {
    // An entry is either an upload reply or an edited invitation's image; both carry imageId.
    const std::string& id = std::holds_alternative<ITImageResp>(photo) ? std::get<ITImageResp>(photo).imageId
                                                                       : std::get<ITImage>(photo).imageId;
    // Ids are joined with ";" in slot order: a and b give "a;b", and no photos give an empty
    // string.
    if (!ids.empty()) ids += ";";
    ids += id;
  }
  return ids;
}

bool ITThemeView::examineTheme() {
  const std::string text = trimmedBlanks(themeTxtView->text());
  // Blank-only text and the placeholder text both count as no theme; the toast goes to the
  // superview when there is one.
  if (!text.empty() && text != placeHolderStr) return true;
  ITUIToastUtil::showRemindToastRes("tips_send_theme_empty", superview() ? superview() : this);
  return false;
}

void ITThemeView::nextPagerSender() {
  if (!examineTheme()) return;
  // The owner moves on only after the theme check passes; with no owner nothing happens.
  if (auto owner = invitaionDelegate.lock()) owner->nextPager();
}

void ITThemeView::inviteViewHide() {
  // Nothing in this view sets the row visible again; the photos and the button move up into its
  // place.
  countRowHidden_ = true;
  themeInviteView->setHidden(true);
  layoutBelowThemeText();
}

void ITThemeView::inviteCountOperation() {
  // A tap while the panel is open is ignored. endEditing first puts away the keyboard, so it does
  // not cover the panel.
  if (panelOpen_) return;
  endEditing(true);
  // The wheel opens on the count the row reads (an edited invitation's own), so that a turn moves from there.
  const auto shownRow = std::find(pickerArray.begin(), pickerArray.end(), inviteCountLabel->text());
  if (shownRow != pickerArray.end())
    invitePickerView->selectRow(static_cast<int>(shownRow - pickerArray.begin()), 0, false);
  panelOpen_ = true;
  hidePickerView->setHidden(false);
  // The shade comes to the front first and then the panel, so the panel lies over the shade.
  bringSubviewToFront(hidePickerView.get());
  bringSubviewToFront(countPanel.get());
  countPanel->setHidden(false);
  const Rect f = countPanel->frame();
  plat::View::animate(kSlide, [this, f] {
    countPanel->setFrame(Rect(f.x(), bounds().height() - kPanelHeight, f.width(), f.height()));
  });
  // Keeps the count in sight above the panel.
  const double below = themeScrollView->bounds().height() - (themeInviteView->frame().maxY());
  // If less than the panel's height lies below the count row, the view scrolls by the difference:
  // 250 points below gives an offset of 50.
  themeScrollView->setContentOffset({0, below < kPanelHeight ? kPanelHeight - below : 0}, true);
}

void ITThemeView::closeCountPanel() {
  // A second close is ignored. The panel is hidden only when the slide ends and it has not been
  // reopened meanwhile, so a quick reopen is not hidden by the old animation's end.
  if (!panelOpen_) return;
  panelOpen_ = false;
  hidePickerView->setHidden(true);
  const Rect f = countPanel->frame();
  auto weak = weakSelf<ITThemeView>();
  plat::View::animate(
      kSlide, [this, f] { countPanel->setFrame(Rect(f.x(), bounds().height(), f.width(), f.height())); },
      [weak](bool) {
        if (auto view = weak.lock(); view && !view->panelOpen_) view->countPanel->setHidden(true);
      });
  themeScrollView->setContentOffset({0, 0}, true);
}

int ITThemeView::numberOfComponentsInPickerView(plat::PickerView&) { return 1; }

int ITThemeView::numberOfRowsInComponent(plat::PickerView&, int) { return static_cast<int>(pickerArray.size()); }

std::string ITThemeView::titleForRow(plat::PickerView&, int row, int) {
  // A row out of range gets an empty title.
  return row >= 0 && static_cast<size_t>(row) < pickerArray.size() ? pickerArray[static_cast<size_t>(row)] : "";
}

void ITThemeView::didSelectRow(plat::PickerView&, int row, int) {
  if (row < 0 || static_cast<size_t>(row) >= pickerArray.size()) return;
  inviteCountLabel->setText(pickerArray[static_cast<size_t>(row)]);
  // Each turn of the wheel updates the label at once and tells the delegate the count changed.
  if (auto owner = delegate.lock()) owner->itIThemeViewDelegateChangeVarudazNumber();
}

void ITThemeView::didBeginEditing(plat::TextView&) {
  // Placeholder text held as real text is cleared once editing starts; starting to type also
  // closes the count panel.
  if (themeTxtView->text() == placeHolderStr) themeTxtView->setText("");
  closeCountPanel();
}

void ITThemeView::drawPhotos() {
  // Every slot is reset to the add icon and hidden. Slot 0 is then shown, and each photo fills its
  // slot and shows the next one, so the slot after the last photo is the add button: two photos
  // show slots 0 to 2, with slot 2 as add. Four photos fill all the slots.
  for (auto& slot : photoSlots) {
    slot->setImage(plat::Image::named(kAddPhoto));
    slot->setHidden(true);
  }
  photoSlots[0]->setHidden(false);
  for (size_t i = 0; i < photoImageURLArray.size() && i < photoSlots.size(); ++i) {
    const ShownPhoto& photo = photoImageURLArray[i];
    if (std::holds_alternative<ITLocalFlie>(photo)) {
      photoSlots[i]->setImage(std::get<ITLocalFlie>(photo).fileImage);
    } else {
      // A server image uses the holder downloaded for its name, and shows the default download
      // icon until that holder has an image.
      auto holder = servicePictures_.find(std::get<ITImage>(photo).imageName);
      photoSlots[i]->setImage(holder != servicePictures_.end() && holder->second->image()
                                  ? holder->second->image()
                                  : plat::Image::named("icon_default_down"));
    }
    if (i + 1 < photoSlots.size()) photoSlots[i + 1]->setHidden(false);
  }
}

void ITThemeView::showImageMax(int slot) {
  if (slot < 0 || slot >= kMaxPhotos) return;
  const size_t index = static_cast<size_t>(slot);
  // A tap on the slot just after the last photo opens the camera and album sheet; any hidden slot
  // beyond it does nothing.
  if (index >= photoImageURLArray.size()) {
    if (index != photoImageURLArray.size()) return;
    auto sheet = std::make_shared<plat::ActionSheet>(
        "", plat::WeakRef<plat::ActionSheetDelegate>(weakSelf<ITThemeView>()), std::string("取消"), std::nullopt,
        std::vector<std::string>{plat::localized("view_photo_camera"), plat::localized("view_photo_album")});
    sheet->showInView(this);
    return;
  }
  std::vector<std::shared_ptr<STDImage>> images;
  for (size_t i = 0; i < photoImageURLArray.size(); ++i) {
    auto image = std::make_shared<STDImage>();
    image->imageView = photoSlots[i];
    image->defualtImage = photoSlots[i]->image();
    // Only server images get a URL for the large view; local files show the slot's own image.
    if (std::holds_alternative<ITImage>(photoImageURLArray[i])) {
      image->imageUrl = ITHttpImage::getImageUrlByFileName(std::get<ITImage>(photoImageURLArray[i]).imageName, 2);
    }
    images.push_back(std::move(image));
  }
  auto weak = weakSelf<ITThemeView>();
  auto browser = std::make_shared<STDImageBrowser>(
      images, slot, false, [weak](STDImageBrowser& shown, plat::Control& deleteButton) {
        auto view = weak.lock();
        // The delete button's tag is the index of the photo to remove; negative tags and tags past
        // the list are ignored.
        if (!view || deleteButton.tag() < 0) return;
        const size_t removed = static_cast<size_t>(deleteButton.tag());
        if (removed >= view->photoImageURLArray.size()) return;
        view->removePhotoAtIndex(removed);
        // The browser goes on with the photos left, each closing onto the slot that now shows it.
        shown.removeImageAtIndex(static_cast<int>(removed));
        const auto& left = shown.imageArray();
        for (size_t i = 0; i < left.size() && i < view->photoSlots.size(); ++i) {
          left[i]->imageView = view->photoSlots[i];
        }
      });
  browser->show();
}

void ITThemeView::removePhotoAtIndex(size_t index) {
  if (index >= photoSelectArray.size() || index >= photoImageURLArray.size()) return;
  photoSelectArray.erase(photoSelectArray.begin() + static_cast<std::ptrdiff_t>(index));
  photoImageURLArray.erase(photoImageURLArray.begin() + static_cast<std::ptrdiff_t>(index));
  drawPhotos();
}

void ITThemeView::clickedButtonAtIndex(plat::ActionSheet&, int index) {
  // 0 is the camera and 1 the album, in the order the sheet lists them; any other index does
  // nothing.
  if (index != 0 && index != 1) return;
  // The photo tools are made once and reused; their parent page is the one found on the responder
  // chain at that first use.
  if (!addPhotoView) {
    addPhotoView = std::make_shared<ITAddPhotoTools>();
    addPhotoView->parentViewCtl = owningPage();
    addPhotoView->delegate = weakSelf<ITThemeView>();
  }
  // The room left is kMaxPhotos less the photos held: with one photo, three more may be picked.
  const int room = kMaxPhotos - static_cast<int>(photoImageURLArray.size());
  if (index == 0) {
    addPhotoView->onCameraOneWithCount(room);
  } else {
    addPhotoView->onPictureMoreWithCount(room);
  }
}

void ITThemeView::itAddPhotoToolsDelegateSelectPohotDone(const std::vector<plat::CameraShot>& items) {
  // An empty pick does nothing. The loading view stays until the success or failure callback
  // dismisses it.
  if (items.empty()) return;
  if (auto owner = delegate.lock()) owner->showLoadingView();
  addPhotoView->sendMuliteMediaWithArray(items);
}

void ITThemeView::itAddPhotoToolsDelegateCustomUpLoaderDidSuccessWithserverArray(
    const std::vector<ITImageResp>& serverArray, const std::vector<ITLocalFlie>& localityArray) {
  if (auto owner = delegate.lock()) owner->dismissLoadingView();
  // The replies come in the order the server answered, the files in the order picked: each file takes the reply that
  // names it (the last one, as the certification form reads them), so that a slot's photo and the id sent for it are
  // one photo whatever the order. A reply that names no file of the batch is not a photo of the slots.
  for (const auto& file : localityArray) {
    // Stops once every slot is filled; any later files of the batch are dropped.
    if (photoImageURLArray.size() >= kMaxPhotos) break;
    const ITImageResp* named = nullptr;
    for (const auto& reply : serverArray) {
      // All replies are scanned so the last match wins; a file with an empty name matches no
      // reply.
      if (!file.fileName.empty() && reply.imageOldName == file.fileName) named = &reply;
    }
    if (!named) continue;
    photoSelectArray.emplace_back(*named);
    photoImageURLArray.emplace_back(file);
  }
  drawPhotos();
}

void ITThemeView::itAddPhotoToolsDelegateCustomUpLoaderDidFail() {
  // The failure key is read before the tools' values are cleared.
  const std::string failure = addPhotoView->uploadFailureKey();
  addPhotoView->clearAllVlaue();
  if (auto owner = delegate.lock()) owner->dismissLoadingView();
  ITUIToastUtil::showCloseToastRes(failure, this);
}

void ITThemeView::setEditThemeViewWithModel(const ITkeepanappointmentBaseModel* model) {
  if (!model) return;
  for (const Theme& theme : kThemes) {
    // A type that matches no theme leaves the current theme selected.
    if (model->type == theme.word) selectTheme(theme.tag);
  }
  themeTxtView->setText(model->inviteTitie);
  // "-1" shows as "200+", and any other count gets "人" appended: "5" shows as "5人".
  inviteCountLabel->setText(model->inviteCount == "-1" ? std::string("200+") : model->inviteCount + "人");
  if (!model->inviteImages.empty()) {
    auto weak = weakSelf<ITThemeView>();
    for (const ITImage& image : model->inviteImages) {
      // Each image goes into both parallel lists at the same index, so slots and ids stay paired.
      serviceImageURLArray.push_back(image);
      photoSelectArray.emplace_back(image);
      photoImageURLArray.emplace_back(image);
      // One holder per image name: a repeated name shares one download, and each finished download
      // redraws every slot.
      if (servicePictures_.count(image.imageName)) continue;
      auto holder = std::make_shared<plat::ImageView>();
      servicePictures_[image.imageName] = holder;
      ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(image.imageName, 2),
                                    plat::Image::named("icon_default_down"), holder,
                                    [weak](const plat::ImageLoadResult&) {
                                      if (auto view = weak.lock()) view->drawPhotos();
                                    });
    }
    drawPhotos();
  }
  // The loading view is dismissed whether or not the model had images.
  if (auto owner = delegate.lock()) owner->dismissLoadingView();
}
