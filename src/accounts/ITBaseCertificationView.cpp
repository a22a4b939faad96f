/*
 * Builds one certification form and switches it between four kinds: real-name, car, house and
 * education. It sets each kind's field limits and checks, and shows the real-name sex and
 * birth-date rows with their pickers only when asked. Tapping a photo slot records the slot and
 * opens a lazily made ITAddPhotoView, whose callbacks fill that slot. Confirming runs the two
 * field checks, then asks the delegate page for "stat". It then either uploads only the newly
 * picked pictures or, for unchanged stored data, goes straight to building the record. The record
 * takes each slot's server id from the upload replies, falling back to the stored file id.
 */
#include "accounts/ITBaseCertificationView.h"

#include <algorithm>
#include <array>

#include "accounts/ITBirthSexPicker.h"
#include "accounts/ITCertificationSamples.h"
#include "accounts/ITUser.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITHttpImage.h"
#include "net/ITHttpUpLoader.h"
#include "platform/foundation/Utf.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace {

using plat::Rect;

// Maximum lengths applied through limitTextLength to the two text fields, indexed by
// certificationType.
struct KindRules {
  int item1Limit;
  int item2Limit;
};

// Field limits of the kinds 0 real-name, 1 car, 2 house, 3 education.
constexpr std::array<KindRules, 4> kRules = {{{6, 18}, {7, 17}, {6, 10}, {5, 18}}};

// Layout metrics for layoutForm; slot i starts at x = 15 + i × 115, so on the 375-wide form the
// three slots span 15 to 345.
constexpr double kMargin = 15;
constexpr double kRowHeight = 50;
constexpr double kSlotSize = 100;

size_t length(const std::string& text) { return plat::utf16Length(text); }

}  // namespace

// The frame is set before loadData, and setFrame then skips layout because scrollView is still
// null; loadData lays the form out itself at its end.
std::shared_ptr<ITBaseCertificationView> ITBaseCertificationView::initCustomView() {
  auto form = plat::makeView<ITBaseCertificationView>("baseCertificationView");
  form->setFrame(Rect(0, 0, 375, 603));
  form->loadData();
  return form;
}

void ITBaseCertificationView::loadData() {
  auto me = self<ITBaseCertificationView>();
  // The text fields get a weak reference to the form as their delegate, so they do not keep their
  // own parent view alive.
  auto fieldDelegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITBaseCertificationView>(me));
  scrollView = plat::makeView<plat::ScrollView>("scrollView");
  addSubview(scrollView);
  item1Txt = plat::makeView<plat::TextField>("item1Txt");
  item2Txt = plat::makeView<plat::TextField>("item2Txt");
  userSexView = plat::makeView<plat::View>("userSexView");
  userAgeView = plat::makeView<plat::View>("userAgeView");
  userSexText = plat::makeView<plat::TextField>("userSexText");
  userAgeText = plat::makeView<plat::TextField>("userAgeText");
  userSexView->addSubview(userSexText);
  userAgeView->addSubview(userAgeText);
  // The real-name rows start hidden until setUITextFildViewAgeText shows them; shouldReturn reads
  // userSexView's hidden state to choose the next step.
  userSexView->setHidden(true);
  userAgeView->setHidden(true);
  for (const auto& field : {item1Txt, item2Txt, userSexText, userAgeText}) field->setDelegate(fieldDelegate);
  scrollView->addSubview(item1Txt);
  scrollView->addSubview(item2Txt);
  scrollView->addSubview(userSexView);
  scrollView->addSubview(userAgeView);

  btnPromptLbl = plat::makeView<plat::Label>("btnPromptLbl");
  scrollView->addSubview(btnPromptLbl);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    itemBtnView[i] = plat::makeView<plat::View>("item" + n + "BtnView");
    itemImageView[i] = plat::makeView<plat::ImageView>("item" + n + "ImageView");
    itemImageView[i]->setImage(plat::Image::named("me_btn_add_photo"));
    itemImageView[i]->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    std::weak_ptr<ITBaseCertificationView> weak = me;
    // The recognizer lives on a subview of the form, so it holds the form weakly and passes the
    // 1-based slot number.
    tap->addTarget(
        [weak, slot = i + 1](plat::GestureRecognizer&) {
          if (auto form = weak.lock()) form->itemImageViewRecognizer(slot);
        },
        this);
    itemImageView[i]->addGestureRecognizer(tap);
    itemLbl[i] = plat::makeView<plat::Label>("item" + n + "Lbl");
    itemBtnView[i]->addSubview(itemImageView[i]);
    itemBtnView[i]->addSubview(itemLbl[i]);
    scrollView->addSubview(itemBtnView[i]);
  }
  describeLbl = plat::makeView<plat::Label>("describeLbl");
  describeLbl->setNumberOfLines(0);
  exampleBtn = plat::makeView<plat::Button>("exampleBtn");
  exampleBtn->setTitle(std::string("查看示例"));
  exampleBtn->setTitleColor(plat::Color::black());
  exampleBtn->addTarget(me, &ITBaseCertificationView::exampleBtnSender, plat::kControlEventTouchUpInside);
  warningLbl = plat::makeView<plat::Label>("warningLbl");
  warningLbl->setNumberOfLines(0);
  warningLbl->setText("请上传真实有效的证件照片，审核通过前资料不会公开。");
  confirmBtn = plat::makeView<plat::Button>("confirmBtn");
  confirmBtn->setTitle(std::string("提交"));
  confirmBtn->setTitleColor(plat::Color::black());
  confirmBtn->addTarget(me, &ITBaseCertificationView::confirmSender, plat::kControlEventTouchUpInside);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{describeLbl, exampleBtn, warningLbl, confirmBtn}) {
    scrollView->addSubview(v);
  }
  // Defaults that hold until a slot is tapped (itemType), stored data is loaded (showOldData) or
  // the real-name rows are enabled (picturesMaxSize becomes 3).
  itemType = 1;
  showOldData = false;
  picturesMaxSize = 2;
  // This must come after all subviews exist, because layoutForm sets every one of their frames.
  layoutForm();
}

void ITBaseCertificationView::setFrame(const plat::Rect& frame) {
  plat::View::setFrame(frame);
  // Guards the call made from initCustomView before loadData has created the subviews.
  if (scrollView) layoutForm();
}

// Worked layout with offset 0: prompt at y 110, slots 140–265, describe 275, example 320, warning
// 355, confirm 400, content height 455. With the real-name rows the offset is 120, so the prompt
// drops to 230, just below the rows at 110–160 and 160–210.
void ITBaseCertificationView::layoutForm() {
  const double w = frame().width();
  scrollView->setFrame(Rect(0, 0, w, frame().height()));
  item1Txt->setFrame(Rect(kMargin, 10, w - 2 * kMargin, 40));
  item2Txt->setFrame(Rect(kMargin, 60, w - 2 * kMargin, 40));
  userSexView->setFrame(Rect(0, 110, w, kRowHeight));
  userAgeView->setFrame(Rect(0, 110 + kRowHeight, w, kRowHeight));
  userSexText->setFrame(Rect(kMargin, 5, w - 2 * kMargin, 40));
  userAgeText->setFrame(Rect(kMargin, 5, w - 2 * kMargin, 40));
  double y = 110 + layoutConstraintAddPhotosTopConstraint;
  btnPromptLbl->setFrame(Rect(kMargin, y, w - 2 * kMargin, 20));
  y += 30;
  for (int i = 0; i < 3; ++i) {
    itemBtnView[i]->setFrame(Rect(kMargin + i * (kSlotSize + kMargin), y, kSlotSize, kSlotSize + 25));
    itemImageView[i]->setFrame(Rect(0, 0, kSlotSize, kSlotSize));
    itemLbl[i]->setFrame(Rect(0, kSlotSize, kSlotSize, 25));
  }
  y += kSlotSize + 35;
  describeLbl->setFrame(Rect(kMargin, y, w - 2 * kMargin, 40));
  exampleBtn->setFrame(Rect(kMargin, y + 45, 100, 30));
  warningLbl->setFrame(Rect(kMargin, y + 80, w - 2 * kMargin, 40));
  confirmBtn->setFrame(Rect(kMargin, y + 125, w - 2 * kMargin, 44));
  scrollView->setContentSize(plat::Size{w, y + 180});
}

void ITBaseCertificationView::setCertificationType(int32_t type) {
  // The kind is stored and the sensitivity set even for out-of-range types; such types then get no
  // length limits, no required photos and no field checks.
  certificationType = type;
  // The first kind's second field holds an identity number.
  item2Txt->setSensitive(type == 0);
  if (type < 0 || type >= static_cast<int32_t>(kRules.size())) return;
  UITextFieldLimitLength::limitTextLength(*item1Txt, kRules[static_cast<size_t>(type)].item1Limit);
  UITextFieldLimitLength::limitTextLength(*item2Txt, kRules[static_cast<size_t>(type)].item2Limit);
}

void ITBaseCertificationView::setDescribelbl(const std::optional<std::string>& text) {
  // A missing or empty text keeps whatever the label showed before.
  if (text && !ITStringUtil::stringIsEmpty(*text)) describeLbl->setText(*text);
  describeLbl->setNumberOfLines(0);
}

void ITBaseCertificationView::setUITextFildViewPlaceholderItem1(const std::string& item1, const std::string& item2) {
  item1Txt->setPlaceholder(item1);
  item2Txt->setPlaceholder(item2);
}

void ITBaseCertificationView::setPromptLbl(const std::optional<std::string>& prompt,
                                           const std::optional<std::string>& item1Lbl,
                                           const std::optional<std::string>& item2Lbl,
                                           const std::optional<std::string>& item3Lbl) {
  // Absent labels become empty. Slot 1 is always shown, while slots 2 and 3 are hidden when their
  // label is absent or empty.
  btnPromptLbl->setText(prompt.value_or(""));
  itemLbl[0]->setText(item1Lbl.value_or(""));
  itemLbl[1]->setText(item2Lbl.value_or(""));
  itemLbl[2]->setText(item3Lbl.value_or(""));
  itemBtnView[1]->setHidden(!item2Lbl || ITStringUtil::stringIsEmpty(*item2Lbl));
  itemBtnView[2]->setHidden(!item3Lbl || ITStringUtil::stringIsEmpty(*item3Lbl));
}

void ITBaseCertificationView::setUITextFildViewAgeText(const std::string& sexPlaceholder,
                                                       const std::string& agePlaceholder) {
  // A non-empty sex placeholder turns on the real-name rows, pushes the photo block 120 lower and
  // chains the Return keys from item2 into the rows.
  if (!ITStringUtil::stringIsEmpty(sexPlaceholder)) {
    userSexText->setPlaceholder(sexPlaceholder);
    userSexView->setHidden(false);
    userAgeText->setPlaceholder(agePlaceholder);
    userAgeView->setHidden(false);
    realNameRows_ = true;
    layoutConstraintAddPhotosTopConstraint += 2 * kRowHeight + 20;
    layoutForm();
    item2Txt->setReturnKeyType(plat::ReturnKeyType::Next);
    userSexText->setReturnKeyType(plat::ReturnKeyType::Done);
    userAgeText->setReturnKeyType(plat::ReturnKeyType::Done);
  } else {
    item2Txt->setReturnKeyType(plat::ReturnKeyType::Done);
  }
  // The pickers are made only once; their scroll hook lets them ask the form to bring a field into
  // view.
  if (!pickers) {
    pickers = ITBirthSexPicker::make(userSexText, userAgeText);
    auto weak = weakSelf<ITBaseCertificationView>();
    pickers->scrollForField = [weak](plat::TextField& field) {
      if (auto form = weak.lock()) form->moveScrollView(field);
    };
    pickers->installIn(*this);
  }
  // Both branches mark the upload kind "REALNAME" and allow three pictures; picturesMaxSize
  // reaches the photo adder only when setPhotoVIews first creates it.
  strcertificationType = "REALNAME";
  picturesMaxSize = 3;
}

void ITBaseCertificationView::setItem1Lbl(const std::string& item1, const std::string& item2, const std::string& sex,
                                          const std::string& birthday, const std::string& image1,
                                          const std::string& image2, const std::string& image3,
                                          const std::string& type) {
  // Empty arguments leave the current field text in place.
  if (!ITStringUtil::stringIsEmpty(item1)) item1Txt->setText(item1);
  if (!ITStringUtil::stringIsEmpty(item2)) item2Txt->setText(item2);
  if (!ITStringUtil::stringIsEmpty(sex)) {
    // For the real-name kind with pickers, the sex goes through the picker so its selection
    // matches; otherwise the raw text is written.
    if (type == "REALNAME" && pickers) {
      pickers->showSex(sex);
    } else {
      userSexText->setText(sex);
    }
  }
  if (!ITStringUtil::stringIsEmpty(birthday) && pickers) pickers->showBirthday(birthday);
  // Each non-empty name fills its slot with fileId as the name up to the first '.': "abc.jpg"
  // gives "abc", and a name without a dot is kept whole. No filePath is set, so these files are
  // never re-uploaded.
  const std::string* names[3] = {&image1, &image2, &image3};
  for (int i = 0; i < 3; ++i) {
    if (ITStringUtil::stringIsEmpty(*names[i])) continue;
    ITLocalFlie file;
    file.fileName = *names[i];
    file.fileId = names[i]->substr(0, names[i]->find('.'));
    itemFile[i] = file;
    ITHttpImage::downloadImageUrl(getCertificateUrl(*names[i], type), plat::Image::named("icon_default_down"),
                                  itemImageView[i]);
  }
  // Confirming now skips the upload and builds the record from the stored file ids, until a new
  // photo is picked.
  showOldData = true;
}

std::string ITBaseCertificationView::getCertificateUrl(const std::string& name, const std::string& type) {
  return type == "REALNAME" ? ITHttpImage::getCertificateUrlByFileName(name, 2)
                            : ITHttpImage::getImageUrlByFileName(name, 2);
}

plat::ViewController* ITBaseCertificationView::owningViewController() const {
  // Climbs the superview chain and returns the first view that reports a controller.
  for (const plat::View* v = this; v; v = v->superview()) {
    if (v->viewController()) return v->viewController();
  }
  return nullptr;
}

// The sex and birth-date fields open their pickers instead of the keyboard; without pickers every
// field edits normally.
bool ITBaseCertificationView::shouldBeginEditing(plat::TextField& field) {
  if (!pickers) return true;
  if (&field == userSexText.get()) {
    pickers->openSexPicker();
    return false;
  }
  if (&field == userAgeText.get()) {
    pickers->openDatePicker();
    return false;
  }
  return true;
}

bool ITBaseCertificationView::shouldReturn(plat::TextField& field) {
  // Return on item1 moves focus to item2. On item2 it closes the keyboard when the rows are hidden
  // and otherwise moves into them. Any other field returns false.
  if (&field == item1Txt.get()) {
    item2Txt->becomeFirstResponder();
    return true;
  }
  if (&field == item2Txt.get()) {
    if (userSexView->isHidden()) {
      item2Txt->resignFirstResponder();
    } else {
      userSexText->becomeFirstResponder();
      userAgeText->becomeFirstResponder();
    }
    return true;
  }
  return false;
}

void ITBaseCertificationView::saveBtn() {
  if (pickers) pickers->closePanel();
}

void ITBaseCertificationView::moveScrollView(plat::TextField& field) {
  // Worked example: with a 603-high scroll view and a field ending at 400, the gap is 203, so the
  // content scrolls by 97 to leave 300 free below the field.
  const Rect rect = field.convertRect(field.bounds(), scrollView.get());
  const double gap = scrollView->frame().maxY() - rect.maxY();
  scrollView->setContentOffset(plat::Point{0, gap < 300 ? 300 - gap : 0}, true);
}

void ITBaseCertificationView::remind(const std::string& key) { ITUIToastUtil::showRemindToastRes(key, this); }

// The number of leading slots that must hold a file, matching the slots each kind's record uses.
int ITBaseCertificationView::requiredSlots() const {
  switch (certificationType) {
    case 0:
      return 3;
    case 1:
      return 2;
    case 2:
    case 3:
      return 1;
    default:
      return 0;
  }
}

// Checks the first field. Real-name and house names need 2 to 6 units, car numbers exactly 7, and
// education only needs to be non-empty; unknown kinds pass. Each failure shows one toast and
// returns false through the comma operator.
bool ITBaseCertificationView::Data1Validation(const std::string& text) {
  const bool blank = ITStringUtil::stringIsEmpty(text);
  switch (certificationType) {
    case 0:
    case 2:
      if (blank) return remind("tips_base_name_empty"), false;
      if (length(text) < 2 || length(text) > 6) return remind("tips_base_name_wrong"), false;
      return true;
    case 1:
      if (blank) return remind("tips_certification_carno_empty"), false;
      if (length(text) != 7) return remind("tips_certification_carno_wrong"), false;
      return true;
    case 3:
      if (blank) return remind("tips_certification_education_empty"), false;
      return true;
    default:
      return true;
  }
}

// Checks the second field, and for real-name also the sex (exactly "男" or "女") and birth-date
// rows, then the photos. Car IDs need exactly 17 units, house 6 to 10 and education 17 or 18.
// Unknown kinds return true before the photo check.
bool ITBaseCertificationView::DataValidation(const std::string& text) {
  switch (certificationType) {
    case 0: {
      if (ITStringUtil::stringIsEmpty(text)) return remind("tips_certification_card_empty"), false;
      if (!ITStringUtil::validateIdentityCard(text)) return remind("tips_certification_card_fail"), false;
      const std::string sex = userSexText->text();
      if (ITStringUtil::stringIsEmpty(sex) || (sex != "男" && sex != "女")) {
        return remind("tips_input_userSex_err"), false;
      }
      if (ITStringUtil::stringIsEmpty(userAgeText->text())) return remind("tips_input_userAge_err"), false;
      break;
    }
    case 1:
      if (length(text) != 17) return remind("tips_certification_carid_long"), false;
      break;
    case 2:
      if (length(text) < 6 || length(text) > 10) return remind("tips_certification_houseNo_wrong"), false;
      break;
    case 3:
      if (length(text) < 17 || length(text) > 18) return remind("tips_certification_eduNo_wrong"), false;
      break;
    default:
      return true;
  }
  // Slots are checked from the first, and only the first empty one raises the toast.
  for (int i = 0; i < requiredSlots(); ++i) {
    if (!itemFile[i]) return remind("tips_certification_photo_empty"), false;
  }
  return true;
}

// Order matters: both field checks, then the delegate's consent. A gone delegate or any answer
// other than "stat" stops here, before anything is uploaded.
void ITBaseCertificationView::confirmSender() {
  if (!Data1Validation(item1Txt->text())) return;
  if (!DataValidation(item2Txt->text())) return;
  auto page = delegate.lock();
  if (!page) return;
  std::string answer;
  page->itBaseCertificationViewDelegateConfirmSender(answer);
  if (answer != "stat") return;
  if (showOldData) return finishUpload();
  sendMuliteMedia();
}

void ITBaseCertificationView::sendMuliteMedia() {
  std::vector<ITLocalFlie> files;
  // Only slots with a filePath are sent, which means only freshly picked pictures; stored files
  // have none.
  for (const auto& file : itemFile) {
    if (file && !ITStringUtil::stringIsEmpty(file->filePath)) files.push_back(*file);
  }
  // Only the slots' new pictures go; with none there is nothing to wait for.
  if (!addPhotoView || files.empty()) return finishUpload();
  // The upload kind is copied to the adder before every upload, since it can change after the
  // adder was made.
  addPhotoView->strcertificationType = strcertificationType;
  addPhotoView->sendMuliteMediaWithArray(files);
}

bool ITBaseCertificationView::onShownPage() const {
  const plat::ViewController* page = owningViewController();
  return page && page->belongsToWindow();
}

// An upload that ends after the user left the page goes no further: no record, no toast.
void ITBaseCertificationView::itAddPhotoViewDelegateCustomUpLoaderDidSuccess() {
  // The success path builds the record and hands it to the delegate.
  if (onShownPage()) finishUpload();
}

void ITBaseCertificationView::itAddPhotoViewDelegateCustomUpLoaderDidFail() {
  if (!onShownPage()) return;
  if (auto page = delegate.lock()) page->itBaseCertificationViewDelegateUpdownFail();
  // Uses the adder's failure key when an adder exists, else the uploader's default key.
  remind(addPhotoView ? addPhotoView->uploadFailureKey() : ITHttpUpLoader::kUploadFailedKey);
}

void ITBaseCertificationView::finishUpload() {
  if (auto page = delegate.lock()) page->itBaseCertificationViewDelegateUpdownDone(DataClassification());
}

ITCertification ITBaseCertificationView::DataClassification() {
  ITCertification record;
  record.referee = "";
  // For example, with stored slot 1 "a.jpg" and a reply whose imageOldName equals slot 2's
  // fileName with imageId X, ids become {"a", X, ""}.
  std::string ids[3];
  bool taken[3] = {false, false, false};
  if (addPhotoView) {
    for (const auto& reply : addPhotoView->imageArray()) {
      for (int i = 0; i < 3; ++i) {
        // A reply goes to the first slot whose fileName matches; the other slots keep searching
        // for their own replies.
        if (itemFile[i] && itemFile[i]->fileName == reply.imageOldName) {
          ids[i] = reply.imageId;
          taken[i] = true;
          break;
        }
      }
    }
  }
  for (int i = 0; i < 3; ++i) {
    // Slots that got no reply use their stored fileId.
    if (!taken[i] && itemFile[i]) ids[i] = itemFile[i]->fileId;
  }
  // Each kind maps the fields and ids to its own record members. Car uses two images, house and
  // education one; an unknown kind leaves everything but referee unset.
  switch (certificationType) {
    case 0:
      record.userName = item1Txt->text();
      record.idCard = item2Txt->text();
      record.sex = ITUser::getSexBySevice(userSexText->text());
      // Without pickers the birthday is left empty.
      record.birthday = pickers ? pickers->birthdayString : std::string();
      record.photoFront = ids[0];
      record.photoNegative = ids[1];
      record.holdIdcard = ids[2];
      break;
    case 1:
      record.drivingLicense = item1Txt->text();
      record.vehicleLicense = item2Txt->text();
      record.drivingImage = ids[0];
      record.vehicleImage = ids[1];
      break;
    case 2:
      record.userName = item1Txt->text();
      record.estateId = item2Txt->text();
      record.imagesIds = ids[0];
      break;
    case 3:
      record.highestEducation = item1Txt->text();
      record.educationNumber = item2Txt->text();
      record.imagesIds = ids[0];
      break;
    default:
      break;
  }
  return record;
}

void ITBaseCertificationView::itemImageViewRecognizer(int slot) {
  // The slot is stored before the sheet opens, because setPhotoVIews and the pick callback read
  // itemType later.
  itemType = slot;
  auto me = self<ITBaseCertificationView>();
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", nullptr, std::string("取消"), std::nullopt,
      std::vector<std::string>{ITStringUtil::findStringBy(std::string("view_photo_camera")),
                               ITStringUtil::findStringBy(std::string("view_photo_album"))});
  sheet->setClickHandler([me](int index) {
    // Index 0 opens the camera and 1 the library; any other index, such as cancel, does nothing.
    if (index != 0 && index != 1) return;
    me->setPhotoVIews();
    if (index == 0) {
      me->addPhotoView->onCameraOne();
    } else {
      me->addPhotoView->onPictureSize();
    }
  });
  sheet->show();
}

void ITBaseCertificationView::setPhotoVIews() {
  // The adder is made once, so its picturesMaxSize and parent page are fixed at that time until
  // clearPhotoViewData drops it.
  if (!addPhotoView) {
    addPhotoView = std::make_shared<ITAddPhotoView>();
    if (auto* page = owningViewController()) addPhotoView->parentViewCtl = page->shared_from_this();
    addPhotoView->delegate = self<ITBaseCertificationView>();
    addPhotoView->allowsEditing = true;
    addPhotoView->picturesMax = true;
    addPhotoView->picturesMaxSize = picturesMaxSize;
  }
  std::vector<const ITLocalFlie*> others;
  // The adder is told about the other slots' files and the tapped slot's current file, if any.
  for (int i = 0; i < 3; ++i) {
    if (i != itemType - 1 && itemFile[i]) others.push_back(&*itemFile[i]);
  }
  const int slot = itemType - 1;
  ITCertificationSamples::prepareAdderForSlot(*addPhotoView, others, itemFile[slot] ? &*itemFile[slot] : nullptr);
}

void ITBaseCertificationView::itAddPhotoViewDelegateSelectPohotDone() {
  if (!addPhotoView || addPhotoView->multiImageArray().empty()) return;
  showOldData = false;
  // The clamp keeps the index within 0 to 2. Picking clears showOldData so the next confirm
  // uploads.
  const int slot = std::clamp(itemType, 1, 3) - 1;
  itemFile[slot] = addPhotoView->multiImageArray().front();
  itemImageView[slot]->setImage(itemFile[slot]->fileImage);
}

void ITBaseCertificationView::clearPhotoViewData() {
  if (!addPhotoView) return;
  // The links are cut both ways before release; the next tap then builds a fresh adder with the
  // current settings.
  addPhotoView->clearAllVlaue();
  addPhotoView->delegate.reset();
  addPhotoView->parentViewCtl.reset();
  addPhotoView.reset();
}

void ITBaseCertificationView::exampleBtnSender() {
  // Each kind shows its own sample images; an unknown kind shows an empty list.
  switch (certificationType) {
    case 0:
      return ITCertificationSamples::showSamples({"cer_name_card_positive", "cer_name_card_reverse"});
    case 1:
      return ITCertificationSamples::showSamples({"cer_car_driver", "cer_car_vehicles"});
    case 2:
      return ITCertificationSamples::showSamples({"cer_house"});
    case 3:
      return ITCertificationSamples::showSamples({"cer_edu"});
    default:
      return ITCertificationSamples::showSamples({});
  }
}
