/*
 * Builds the real-name form, fills it from the record already submitted or else from the logged-in
 * user, and submits it for review. A tap on a picture opens a camera/album sheet; the chosen file
 * is kept by slot and shown in its view. confirmSender validates the form, then either saves the
 * names already held or uploads: the portrait adder goes first, its success callback starts the
 * card upload, and the card upload's success leads to finishUploads and save. ImageView_type and
 * strcertificationType record which slot the current pick is for; each choosePicture overwrites
 * them, and the adder callbacks read them.
 */
#include "accounts/ITRealNameViewController.h"

#include "accounts/ITBirthSexPicker.h"
#include "accounts/ITCertificationSamples.h"
#include "accounts/ITCertificationService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "net/ITHttpUpLoader.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

using plat::Rect;
constexpr const char* kRealName = "REALNAME";

}  // namespace

// A null result is replaced by an empty one, so certification() always has a record to read and
// write.
ITRealNameViewController::ITRealNameViewController(std::shared_ptr<ITCertificationResult> result)
    : result_(result ? std::move(result) : std::make_shared<ITCertificationResult>()) {
  setTitle("实名认证");
}

std::shared_ptr<ITRealNameViewController> ITRealNameViewController::initWithCert(
    std::shared_ptr<ITCertificationResult> result) {
  // The constructor is private, so plain new is used here; make_shared could not reach it.
  return std::shared_ptr<ITRealNameViewController>(new ITRealNameViewController(std::move(result)));
}

void ITRealNameViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // With no logged-in user, the page works on an empty ITUser.
  user = ITCommonUtil::getUser().value_or(ITUser{});
  // These two images are the "nothing chosen" markers. The views start with these same pointers,
  // and confirmSender compares each view's image against them to detect a missing picture.
  defaultuserImage = plat::Image::named("icon_user_man");
  defaultcertificate = plat::Image::named("me_btn_add_photo");
  buildViews();
  // fillForm writes into the views and pickers that buildViews creates, so the order matters.
  fillForm();
}

void ITRealNameViewController::buildViews() {
  // page is this controller's shared pointer. Taps and delegates keep only weak copies of it, so
  // the views never keep the page alive.
  auto page = self<ITRealNameViewController>();
  const double w = view()->bounds().width();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", view()->bounds());
  view()->addSubview(scrollView);

  // Each picture is tappable, and the slot number passed to choosePicture says which picture it
  // is: 1 front, 2 back, 3 held in hand, 4 portrait.
  auto addPicture = [&](const char* name, Rect frame, int slot, std::shared_ptr<const plat::Image> image) {
    auto picture = plat::makeView<plat::ImageView>(name, frame);
    picture->setImage(std::move(image));
    picture->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    std::weak_ptr<ITRealNameViewController> weak = page;
    tap->addTarget(
        [weak, slot](plat::GestureRecognizer&) {
          // Once the page is gone, the tap does nothing.
          if (auto p = weak.lock()) p->choosePicture(slot);
        },
        this);
    picture->addGestureRecognizer(tap);
    scrollView->addSubview(picture);
    return picture;
  };
  // The 70-point portrait is centred horizontally: on a 375-wide view, x = (375 - 70) / 2 = 152.5.
  userImage = addPicture("userImage", Rect((w - 70) / 2, 10, 70, 70), 4, defaultuserImage);

  auto fieldDelegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITRealNameViewController>(page));
  auto addField = [&](const char* name, const char* placeholder, double y) {
    auto field = plat::makeView<plat::TextField>(name, Rect(15, y, w - 30, 40));
    field->setPlaceholder(placeholder);
    field->setDelegate(fieldDelegate);
    scrollView->addSubview(field);
    return field;
  };
  nameTextView = addField("nameTextView", "姓名", 90);
  idcardnumberText = addField("idcardnumberText", "身份证号码", 135);
  idcardnumberText->setSensitive(true);
  sexText = addField("sexText", "性别", 180);
  dateOfBirthText = addField("dateOfBirthText", "出生日期", 225);

  // The three card pictures share one row with 15-point margins and gaps (15 + slot + 15 + slot +
  // 15 + slot + 15 = w), so slot = (w - 60) / 3, e.g. 105 for w = 375.
  const double slot = (w - 60) / 3;
  positiveImageView = addPicture("positiveImageView", Rect(15, 280, slot, slot), 1, defaultcertificate);
  ontheBackImageView = addPicture("ontheBackImageView", Rect(30 + slot, 280, slot, slot), 2, defaultcertificate);
  holdingaPositiveImageView =
      addPicture("holdingaPositiveImageView", Rect(45 + 2 * slot, 280, slot, slot), 3, defaultcertificate);
  // Everything below starts 10 points under the picture row, which begins at 280 and is slot high.
  const double y = 290 + slot;
  descLa = plat::makeView<plat::Label>("descLa", Rect(15, y, w - 30, 20));
  descLa->setNumberOfLines(0);
  descLa->setText("请上传身份证正面、背面及手持身份证正面照片");
  tip_descLa = plat::makeView<plat::Label>("tip_descLa", Rect(15, y + 22, w - 30, 20));
  tip_descLa->setNumberOfLines(0);
  tip_descLa->setText("资料仅用于审核，不会公开");
  seeTheSampleBtn = plat::makeView<plat::Button>("seeTheSampleBtn", Rect(15, y + 45, 100, 30));
  seeTheSampleBtn->setTitle(std::string("查看示例"));
  seeTheSampleBtn->setTitleColor(plat::Color::black());
  seeTheSampleBtn->addTarget(page, &ITRealNameViewController::seeTheSampleSender, plat::kControlEventTouchUpInside);
  confirmBtn = plat::makeView<plat::Button>("confirmBtn", Rect(15, y + 80, w - 30, 44));
  confirmBtn->setTitle(std::string("提交"));
  confirmBtn->setTitleColor(plat::Color::black());
  confirmBtn->addTarget(page, &ITRealNameViewController::confirmSender, plat::kControlEventTouchUpInside);
  for (const auto& v :
       {std::static_pointer_cast<plat::View>(descLa), std::static_pointer_cast<plat::View>(tip_descLa),
        std::static_pointer_cast<plat::View>(seeTheSampleBtn), std::static_pointer_cast<plat::View>(confirmBtn)}) {
    scrollView->addSubview(v);
  }
  // The content height covers the submit button, which ends at y + 124, plus a margin.
  scrollView->setContentSize(plat::Size{w, y + 140});

  // The sex and birth-date fields are filled by pickers, not typed. scrollForField lets the
  // pickers move the form so the active field stays in view.
  pickers = ITBirthSexPicker::make(sexText, dateOfBirthText);
  std::weak_ptr<ITRealNameViewController> weak = page;
  pickers->scrollForField = [weak](plat::TextField& field) {
    if (auto p = weak.lock()) p->moveScrollView(field);
  };
  pickers->installIn(*view());
}

void ITRealNameViewController::fillForm() {
  const ITCertification& record = certification();
  // A non-empty certificationId means a record was submitted earlier. Its values then win over the
  // user's profile, and its name can no longer be edited.
  const bool submitted = !ITStringUtil::stringIsEmpty(record.certificationId);
  nameTextView->setText(submitted ? record.userName : user.userName);
  idcardnumberText->setText(submitted ? record.idCard : std::string());
  pickers->showSex(submitted ? record.sex : user.getterNewSex());
  pickers->showBirthday(submitted ? record.birthday : user.birthday);
  // A submitted name is not changed here.
  if (submitted) nameTextView->setEnabled(false);
  if (submitted) {
    // Card photos are downloaded into slots 1 to 3 in the order front, back, held. An empty name
    // is skipped, and that view keeps its placeholder.
    const std::string* names[3] = {&record.photoFront, &record.photoNegative, &record.holdIdcard};
    for (int i = 0; i < 3; ++i) {
      if (ITStringUtil::stringIsEmpty(*names[i])) continue;
      ITHttpImage::downloadImageUrl(ITHttpImage::getCertificateUrlByFileName(*names[i], 2),
                                    plat::Image::named("icon_default_down"), slotView(i + 1));
    }
  }
  // The portrait view shows the user's current portrait when one exists, whether or not a record
  // was submitted.
  if (!ITStringUtil::stringIsEmpty(user.portrait)) {
    ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 2),
                                  plat::Image::named("icon_default_down"), userImage);
  }
}

// Slot 4, and any number other than 1 to 3 (including 0), maps to the portrait view.
std::shared_ptr<plat::ImageView> ITRealNameViewController::slotView(int slot) const {
  switch (slot) {
    case 1:
      return positiveImageView;
    case 2:
      return ontheBackImageView;
    case 3:
      return holdingaPositiveImageView;
    default:
      return userImage;
  }
}

// The sex and birth-date fields open their picker instead of the keyboard; returning false keeps
// the field from starting to edit.
bool ITRealNameViewController::shouldBeginEditing(plat::TextField& field) {
  if (&field == sexText.get()) {
    pickers->openSexPicker();
    return false;
  }
  if (&field == dateOfBirthText.get()) {
    pickers->openDatePicker();
    return false;
  }
  return true;
}

// d is the gap between the scroll view's bottom edge and the field's bottom edge, measured in
// scroll-view coordinates. When that gap is under 300 points, the form scrolls up by the shortfall
// (d = 120 gives an offset of 180); otherwise it scrolls back to 0.
void ITRealNameViewController::moveScrollView(plat::TextField& field) {
  const Rect rect = field.convertRect(field.bounds(), scrollView.get());
  const double d = scrollView->frame().maxY() - rect.maxY();
  scrollView->setContentOffset(plat::Point{0, d < 300 ? 300 - d : 0}, true);
}

void ITRealNameViewController::choosePicture(int slot) {
  // The portrait becomes ImageView_type 0 with strcertificationType kRealName; card slots keep
  // their number with an empty type. Both values stay set for the adder callbacks that follow.
  ImageView_type = slot == 4 ? 0 : slot;
  strcertificationType = slot == 4 ? kRealName : "";
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", nullptr, std::string("取消"), std::nullopt,
      std::vector<std::string>{ITStringUtil::findStringBy(std::string("view_photo_camera")),
                               ITStringUtil::findStringBy(std::string("view_photo_album"))});
  // The handler receives the page through whileShown instead of capturing this.
  sheet->setClickHandler(whileShown<ITRealNameViewController>([](const auto& shown, int index) {
    // Any index other than the camera (0) or the album (1) does nothing.
    if (index != 0 && index != 1) return;
    const bool portrait = shown->strcertificationType == kRealName;
    // The portrait and the card photos use separate adders. Each is made on the first pick that
    // needs it and kept for later picks; the portrait adder allows one picture, the card adder
    // three.
    auto& adder = portrait ? shown->addUserLogoPhotoView : shown->addPhotoView;
    if (!adder) {
      adder = std::make_shared<ITAddPhotoView>();
      adder->parentViewCtl = shown;
      adder->delegate = shown;
      adder->allowsEditing = true;
      adder->picturesMax = true;
      adder->picturesMaxSize = portrait ? 1 : 3;
    }
    // For a card slot, the adder is given the files the other two slots already hold and the file
    // this pick replaces, or null if the slot had none.
    if (!portrait) {
      std::vector<const ITLocalFlie*> others;
      for (int i = 0; i < 3; ++i) {
        // The slot being re-picked is left out of others, so its old file counts only as the one
        // replaced.
        if (i != shown->ImageView_type - 1 && shown->cardFiles_[i]) others.push_back(&*shown->cardFiles_[i]);
      }
      const auto& replaced = shown->cardFiles_[shown->ImageView_type - 1];
      ITCertificationSamples::prepareAdderForSlot(*adder, others, replaced ? &*replaced : nullptr);
    }
    if (index == 0) {
      adder->onCameraOne();
    } else {
      adder->onPictureSize();
    }
  }));
  sheet->show();
}

// Called when the adder finishes a pick. The matching changed flag is set before the emptiness
// check, so it is set even when nothing was picked; changes is set only when a picture exists.
void ITRealNameViewController::itAddPhotoViewDelegateSelectPohotDone() {
  const bool portrait = strcertificationType == kRealName;
  auto& adder = portrait ? addUserLogoPhotoView : addPhotoView;
  if (!adder) return;
  (portrait ? isUserLogoChanged : isCertificationChaged) = true;
  if (adder->multiImageArray().empty()) return;
  changes = true;
  // The first picture in the adder's array is taken as the one just picked.
  const ITLocalFlie& newest = adder->multiImageArray().front();
  switch (ImageView_type) {
    case 0:
      userportraitFileName = newest.fileName;
      break;
    case 1:
      positiveFileName = newest.fileName;
      break;
    case 2:
      ontheBackFileName = newest.fileName;
      break;
    default:
      holdingaPositiveFileName = newest.fileName;
      break;
  }
  // cardFiles_ is indexed 0 to 2 for slots 1 to 3; the portrait is not stored there.
  if (ImageView_type >= 1 && ImageView_type <= 3) cardFiles_[ImageView_type - 1] = newest;
  // ImageView_type 0 stands for the portrait, which slotView knows as slot 4.
  slotView(ImageView_type == 0 ? 4 : ImageView_type)->setImage(newest.fileImage);
}

void ITRealNameViewController::seeTheSampleSender() {
  ITCertificationSamples::showSamples({"cer_name_card_positive", "cer_name_card_reverse"});
}

void ITRealNameViewController::confirmSender() {
  auto remind = [this](const char* key) { ITUIToastUtil::showRemindToastRes(key, view().get()); };
  // The checks run in order, and the first failure shows its toast and stops. The portrait and all
  // three card pictures must differ from the placeholders, and the card number must pass
  // validateIdentityCard.
  if (userImage->image() == defaultuserImage) return remind("tips_certification_userphoto_empty");
  if (ITStringUtil::stringIsEmpty(nameTextView->text())) return remind("tips_certification_username_empty");
  if (ITStringUtil::stringIsEmpty(idcardnumberText->text())) return remind("tips_certification_card_empty");
  if (!ITStringUtil::validateIdentityCard(idcardnumberText->text())) return remind("tips_certification_card_fail");
  if (ITStringUtil::stringIsEmpty(sexText->text())) return remind("tips_input_userSex_err");
  if (ITStringUtil::stringIsEmpty(pickers->birthdayString)) return remind("tips_input_userAge_err");
  for (const auto& card : {positiveImageView, ontheBackImageView, holdingaPositiveImageView}) {
    if (card->image() == defaultcertificate) return remind("tips_certification_photo_empty");
  }
  // beginForm allows a single submission at a time; while one is running, a second tap stops here.
  if (!beginForm()) return;
  showLoading();
  // When no new picture was picked, the names already on record are saved unchanged, with their
  // .jpg ending removed.
  if (!changes) {
    ITCertification& record = certification();
    record.photoFront = ITCertificationSamples::withoutJpg(record.photoFront);
    record.photoNegative = ITCertificationSamples::withoutJpg(record.photoNegative);
    record.holdIdcard = ITCertificationSamples::withoutJpg(record.holdIdcard);
    return save(user.portrait, record.photoFront, record.photoNegative, record.holdIdcard);
  }
  // A new portrait waiting in its adder is uploaded first; its success callback then calls
  // uploadCards.
  const bool portraitWaits =
      isUserLogoChanged && addUserLogoPhotoView && !addUserLogoPhotoView->multiImageArray().empty();
  if (portraitWaits) return addUserLogoPhotoView->uploadWithUrl(ITAddPhotoView::imageUploadUrl());
  uploadCards();
}

void ITRealNameViewController::uploadCards() {
  // Only card slots that hold a file with a non-empty path are sent.
  std::vector<ITLocalFlie> files;
  for (const auto& file : cardFiles_) {
    if (file && !ITStringUtil::stringIsEmpty(file->filePath)) files.push_back(*file);
  }
  // Only the slots' own new pictures go; with none, the names already held are saved at once.
  if (!isCertificationChaged || !addPhotoView || files.empty()) return finishUploads();
  addPhotoView->strcertificationType = kRealName;
  addPhotoView->sendMuliteMediaWithArray(files);
}

// Success callback shared by both adders; saveCount counts the successful batches.
void ITRealNameViewController::itAddPhotoViewDelegateCustomUpLoaderDidSuccessWithPhotoView(ITAddPhotoView& photoView) {
  // Pictures that finish uploading after the user left go no further: no next upload, no save.
  if (!belongsToWindow()) return;
  saveCount += 1;
  // The portrait batch stores the portrait's new server name, then moves on to the cards.
  if (&photoView == addUserLogoPhotoView.get()) {
    isUserLogoChanged = false;
    if (!photoView.imageArray().empty()) userportraitImage = photoView.imageArray().front().imageNewName;
    return uploadCards();
  }
  isCertificationChaged = false;
  // Replies are matched to slots by the local file name that was sent; a reply matching no slot is
  // ignored.
  for (const auto& reply : photoView.imageArray()) {
    if (reply.imageOldName == positiveFileName) {
      positiveImage = reply.imageNewName;
    } else if (reply.imageOldName == ontheBackFileName) {
      ontheBackImage = reply.imageNewName;
    } else if (reply.imageOldName == holdingaPositiveFileName) {
      holdingaPositiveImage = reply.imageNewName;
    }
  }
  finishUploads();
}

void ITRealNameViewController::itAddPhotoViewDelegateCustomUpLoaderDidFail() {
  if (!belongsToWindow()) return;
  // The form is released and loading is dismissed, so the user can submit again.
  endForm();
  dismissLoading();
  // Each batch starts from the general failure: the adder that says more is the one that failed.
  std::string failure = ITHttpUpLoader::kUploadFailedKey;
  for (const auto& adder : {addUserLogoPhotoView, addPhotoView}) {
    if (adder && adder->uploadFailureKey() != failure) failure = adder->uploadFailureKey();
  }
  ITUIToastUtil::showRemindToastRes(failure, view().get());
}

void ITRealNameViewController::finishUploads() {
  // Each name is the one just uploaded or, when nothing was uploaded for it, the one already held.
  // .jpg is stripped from the card names only, not from the portrait.
  const ITCertification& record = certification();
  auto pick = [](const std::string& uploaded, const std::string& current) {
    return ITStringUtil::stringIsEmpty(uploaded) ? current : uploaded;
  };
  const std::string portrait = pick(userportraitImage, user.portrait);
  save(portrait, ITCertificationSamples::withoutJpg(pick(positiveImage, record.photoFront)),
       ITCertificationSamples::withoutJpg(pick(ontheBackImage, record.photoNegative)),
       ITCertificationSamples::withoutJpg(pick(holdingaPositiveImage, record.holdIdcard)));
}

void ITRealNameViewController::save(const std::string& portrait, const std::string& front, const std::string& back,
                                    const std::string& held) {
  // Sex is converted to its service form. All inputs are read here on the main thread, before the
  // request is built.
  const std::string sex = ITUser::getSexBySevice(sexText->text());
  const std::string name = nameTextView->text();
  const std::string idCard = idcardnumberText->text();
  const std::string birthday = pickers->birthdayString;
  // sendForm takes three callables: the request itself, a handler for the reply that works only on
  // captured copies (not the page), and a handler that receives the page.
  sendForm<ITRealNameViewController>(
      [userId = user.userId, referrer = user.referrer, name, idCard, front, back, birthday, sex, held, portrait] {
        // The referrer is the one on the user's own row, not anything typed on this page.
        return ITCertificationService::saveRealNameAuthenticationWithUserId(userId, name, idCard, front, back, referrer,
                                                                            birthday, sex, held, portrait);
      },
      // What the server now holds is kept whatever the screen shows by then: the portrait in the user's row, the
      // submitted record, under review, in the caller's result.
      [result = result_, stored = user, name, idCard, front, back, birthday, sex, held,
       portrait](const ITBaseResponse& reply) mutable {
        // On failure, nothing stored changes.
        if (!reply.isSuccessed()) return;
        stored.portrait = portrait;
        // The user's row gets the new portrait; this step is skipped when there is no user
        // database manager.
        if (auto users = ITBaseDBManager::shareInstance()->getUserDBManager()) users->updateUser(stored);
        ITCertification& record = result->realNameAuthentication;
        record.userName = name;
        record.idCard = idCard;
        record.photoFront = front;
        record.photoNegative = back;
        record.holdIdcard = held;
        record.isAuditing = "audit";
        // The record keeps the wire forms, as a record read from the server has them.
        record.sex = sex;
        record.birthday = birthday;
      },
      [portrait](const std::shared_ptr<ITRealNameViewController>& page, const ITBaseResponse& reply) {
        // Loading is dismissed and the code logged on success and on failure alike.
        page->dismissLoading();
        plat::log("ITRealNameViewController::save", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
          return;
        }
        // The page's own user also takes the new portrait, so a later submit with no new pictures
        // sends it.
        page->user.portrait = portrait;
        // Saved, the picked pictures have done their work: their files go (the adders keep them for retries).
        for (const auto& adder : {page->addPhotoView, page->addUserLogoPhotoView}) {
          if (adder) adder->clearAllVlaue();
        }
        // After the toast, and only while the page is still in the window, the record is marked
        // edited and the page goes back: one level when backType is empty, otherwise to the root.
        ITUIToastUtil::showCompleteToastRes("tips_certification_save_success", page->view().get(),
                                            plat::whileInWindow(page, [](const auto& shown) {
                                              shown->certification().isEdit = true;
                                              auto* nav = shown->navigationController();
                                              if (!nav) return;
                                              if (ITStringUtil::stringIsEmpty(shown->backType)) {
                                                nav->popViewController(true);
                                              } else {
                                                nav->popToRootViewController(true);
                                              }
                                            }));
      });
}
