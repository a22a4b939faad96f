/*
 * Builds and runs the basic-information editor: a scroll view of rows for portrait, card, name,
 * sex, birthday, native place, occupation and two industry rows, and a bottom panel holding one
 * picker shared by sex and province/city plus a date picker. currentPickerViewIndex decides what
 * the shared picker shows, and picker changes write straight into the fields and
 * userBirthdayString. Saving checks the fields and, if pictures were picked, first uploads them
 * through ITAddPhotoView. It then sends everything in one call and on success updates the shared
 * user record and the stored row; the page may then ask for real-name certification before
 * popping. Industry pickers are pushed on top and report back through selectTheIndustrySuccess and
 * selectInterestedinSuccess, and viewWillDisappear reports to the delegate.
 */
#include "profiles/ITEditUserInofViewController.h"

#include <algorithm>

#include "accounts/ITCertificationService.h"
#include "accounts/ITRealNameViewController.h"
#include "accounts/ITUserService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UIBarButtonItem+Extension.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Utf.h"
#include "platform/graphics/Image.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "profiles/ITInterestedinIndustryViewController.h"
#include "profiles/ITProfileSaveUtil.h"
#include "profiles/ITSelectTheIndustryViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITSelectCityDBManager.h"
#include "store/ITUserDBManager.h"

using plat::Rect;

namespace {

// Height of the text rows; each box is one point shorter so the grey background shows between
// rows.
constexpr double kInfoRow = 50;
constexpr double kPictureRow = 70;
constexpr double kInfoTitleWidth = 100;
// Index 0 and 1 are also the sex picker's rows.
constexpr const char* kSexWords[2] = {"男", "女"};
// Used when the birthday picker opens on an empty birthday; it is both shown and stored in
// userBirthdayString.
constexpr const char* kDefaultBirthday = "1980-01-01 00:00:00";
// Province that the native-place picker starts from.
constexpr const char* kFirstProvince = "北京市";

// The names of level-2 rows that are no city of their own.
bool isPlaceholderCity(const std::string& name) {
  return name == "县" || name == "市辖区" || name == "省直辖县级行政区划";
}

// Example: ids "3" and "7" give "3;7". The trailing separator is dropped, and an empty list gives
// an empty string.
std::string joinedIds(const std::vector<ITIndustryModel>& industries) {
  std::string ids;
  for (const auto& industry : industries) ids += industry.ids + ";";
  if (!ids.empty()) ids.pop_back();
  return ids;
}

}  // namespace

std::shared_ptr<ITEditUserInofViewController> ITEditUserInofViewController::initWithUser(std::shared_ptr<ITUser> user) {
  auto page = std::make_shared<ITEditUserInofViewController>();
  page->setTitle("基本信息");
  page->userInfo = std::move(user);
  // The page edits its own copies of birthday and industries; the shared record changes only after
  // a successful save.
  if (page->userInfo) {
    page->userBirthdayString = page->userInfo->birthday;
    page->selectTheIndustry = page->userInfo->currentProfession;
    page->interestedinIndustryArray = page->userInfo->interestedIndustry;
  }
  return page;
}

void ITEditUserInofViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // With no user from the opener, the logged-in user from ITCommonUtil is used, or an empty record
  // when there is none.
  if (!userInfo) userInfo = std::make_shared<ITUser>(ITCommonUtil::getUser().value_or(ITUser{}));
  // Kept so that confirmationSender can compare the portrait view's image with it to find a
  // missing portrait.
  defaultImage = plat::Image::named("icon_user_man");
  defaultcardImage = plat::Image::named("me_btn_add_photo");
  navigationItem().setRightBarButtonItem(UIBarButtonItemExtension::itemRightWithTarget(
      self<ITEditUserInofViewController>(), "保存", &ITEditUserInofViewController::confirmationSender));
  buildForm();
}

void ITEditUserInofViewController::buildForm() {
  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(241, 241, 241));
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITEditUserInofViewController>();
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H));
  scrollView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(scrollView);
  double y = 0;
  // Rows stack from y = 0, each moving y down by its own height; layoutInterested resizes the
  // interested row and sets the content size from it, as it is the last row.
  auto row = [&](const std::string& name, const std::string& title, double height) {
    auto box = core::makeBox(name, Rect(0, y, W, height - 1), scrollView.get());
    box->setBackgroundColor(plat::Color::whiteColor());
    auto label = core::makeLabel("", Rect(15, 0, kInfoTitleWidth - 15, height - 1), box.get(), 15);
    label->setText(title);
    y += height;
    return box;
  };
  auto onTap = [&](plat::View& target, void (ITEditUserInofViewController::*action)()) {
    target.setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    std::weak_ptr<ITEditUserInofViewController> weak = me;
    tap->addTarget(
        [weak, action](plat::GestureRecognizer&) {
          if (auto page = weak.lock()) (page.get()->*action)();
        },
        this);
    target.addGestureRecognizer(tap);
  };
  auto field = [&](const std::string& name, const std::string& title) {
    auto box = row(name + "Row", title, kInfoRow);
    auto text = plat::makeView<plat::TextField>(name, Rect(kInfoTitleWidth, 0, W - kInfoTitleWidth - 15, kInfoRow - 1));
    text->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
    box->addSubview(text);
    return text;
  };
  const ITUser& user = *userInfo;

  auto portraitRow = row("userImageRow", "头像", kPictureRow);
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(W - 75, 10, 50, 50));
  portraitRow->addSubview(userImage);
  if (ITStringUtil::stringIsEmpty(user.portrait)) {
    userImage->setImage(defaultImage);
  } else {
    // Without placeholder: a stored portrait passes the check while it is still loading.
    userImage->setImageURL(ITHttpImage::getImageUrlByFileName(user.portrait, 2));
  }
  auto cardRow = row("cardphotoRow", "名片", kPictureRow);
  cardphotoImageView = plat::makeView<plat::ImageView>("cardphotoImageView", Rect(W - 75, 10, 50, 50));
  cardRow->addSubview(cardphotoImageView);
  if (ITStringUtil::stringIsEmpty(user.visitingCardId)) {
    cardphotoImageView->setImage(defaultcardImage);
  } else {
    cardphotoImageView->setImageURL(ITHttpImage::getImageUrlByFileName(user.visitingCardId, 2));
  }

  userNameTxt = field("userNameTxt", "姓名");
  userNameTxt->setText(user.userName);
  // The name is limited to 6 while typing; the save check also requires at least 2.
  UITextFieldLimitLength::limitTextLength(*userNameTxt, 6);
  userSexTxt = field("userSexTxt", "性别");
  const std::string sex = user.getterNewSex();
  // An unknown sex shows as empty, so the sex check on save fails until one is picked.
  userSexTxt->setText(sex == "未知" ? "" : sex);
  brithdayTxt = field("brithdayTxt", "生日");
  brithdayTxt->setText(ITStringUtil::stringIsEmpty(user.birthday) ? "" : ITTimeUtil::dateToStr_v7(user.birthday));
  nativePlaceTxt = field("nativePlaceTxt", "籍贯");
  nativePlaceTxt->setText(user.nativePlace);
  occupationTxt = field("occupationTxt", "职业");
  occupationTxt->setText(user.occupation);
  UITextFieldLimitLength::limitTextLength(*occupationTxt, 15);
  // For a real-name user, name, sex and birthday are fixed: the fields are disabled and greyed,
  // and sexRecognizer and birthdayRecognizer also return at once.
  if (user.isRealName) {
    for (auto* locked : {userNameTxt.get(), userSexTxt.get(), brithdayTxt.get()}) {
      locked->setEnabled(false);
      locked->setTextColor(plat::Color::gray());
    }
  }

  industryView = row("industryView", "从事行业", kInfoRow);
  engagedIntheIndustryText =
      core::makeLabel("engagedIntheIndustryText", Rect(kInfoTitleWidth, 0, W - kInfoTitleWidth - 15, kInfoRow - 1),
                      industryView.get(), 15);
  engagedIntheIndustryText->setText(user.currentProfession ? user.currentProfession->name : "");
  onTap(*industryView, &ITEditUserInofViewController::selectTheIndustryRecognizer);

  interestedView = row("interestedView", "感兴趣的行业", kInfoRow);
  // The label may wrap; layoutInterested grows the row to fit its lines.
  interestedInIndustryLabel = core::makeLabel(
      "interestedInIndustryLabel", Rect(kInfoTitleWidth, 5, W - 127, kInfoRow - 11), interestedView.get(), 15);
  interestedInIndustryLabel->setNumberOfLines(0);
  interestedInIndustryLabel->setText(interestedText());
  onTap(*interestedView, &ITEditUserInofViewController::interestedinIndustryRecognizer);
  layoutInterested();

  // The pictures open the camera or the library on a tap.
  for (auto [picture, type] : {std::pair{userImage.get(), 1}, std::pair{cardphotoImageView.get(), 0}}) {
    // Type 1 is the portrait and 0 the card; it is kept in ImageView_type until a pick comes back.
    picture->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    std::weak_ptr<ITEditUserInofViewController> weak = me;
    tap->addTarget(
        [weak, type = type](plat::GestureRecognizer&) {
          if (auto page = weak.lock()) page->imageRecognizer(type);
        },
        this);
    picture->addGestureRecognizer(tap);
  }

  basePickerView = plat::makeView<plat::PickerPanel>("basePickerView");
  basePickerView->cover()->setAlpha(0.5);
  const double panelWidth = basePickerView->frame().width();
  sexPickerView = plat::makeView<plat::PickerView>("sexPickerView", Rect(0, 0, panelWidth, 216));
  sexPickerView->setDataSource(plat::WeakRef<plat::PickerViewDataSource>(me));
  sexPickerView->setDelegate(plat::WeakRef<plat::PickerViewDelegate>(me));
  brithdayPickerView = plat::makeView<plat::DatePicker>("brithdayPickerView", Rect(0, 0, panelWidth, 216));
  // Birthdays run from kEarliestBirthday up to today.
  brithdayPickerView->setMaximumDate(ITTimeUtil::getCurrentTimeDate());
  brithdayPickerView->setMinimumDate(ITTimeUtil::dateToStr_v10(ITTimeUtil::kEarliestBirthday));
  // Only a birthday that parses presets the date picker; otherwise it keeps its own starting date.
  if (auto date = ITTimeUtil::dateToStr_v10(userBirthdayString)) brithdayPickerView->setDate(*date);
  std::weak_ptr<ITEditUserInofViewController> weak = me;
  brithdayPickerView->addTarget(
      [weak](plat::Control&) {
        if (auto page = weak.lock()) page->dateChanged();
      },
      plat::kControlEventValueChanged, this);
  basePickerView->addPicker(sexPickerView);
  basePickerView->addPicker(brithdayPickerView);
  // A tap on the dimmed cover closes the panel.
  basePickerView->onCoverTap = [weak] {
    if (auto page = weak.lock()) page->closePicker();
  };
  basePickerView->installIn(root);
}

std::string ITEditUserInofViewController::interestedText() const {
  std::string text;
  // Example: interests named A and B give "A/B"; none gives an empty text, which fails the
  // interested check on save.
  for (const auto& industry : interestedinIndustryArray) {
    if (!text.empty()) text += "/";
    text += industry.name;
  }
  return text;
}

void ITEditUserInofViewController::layoutInterested() {
  const double width = view()->bounds().width() - 127;
  // The label's fitting height plus 10 points of padding sets the row height, never less than
  // kInfoRow. Example: text 54 high makes the row 64.
  const double textHeight = interestedInIndustryLabel->sizeThatFits(plat::Size{width, 0}).height;
  const double height = std::max(textHeight + 10, kInfoRow);
  auto frame = interestedView->frame();
  interestedView->setFrame(Rect(frame.x(), frame.y(), frame.width(), height));
  interestedInIndustryLabel->setFrame(Rect(kInfoTitleWidth, 5, width, height - 10));
  // The content size comes from this row's bottom plus a 20-point margin, because it is the last
  // row.
  scrollView->setContentSize(plat::Size{view()->bounds().width(), frame.y() + height + 20});
}

// --- checking and saving

void ITEditUserInofViewController::confirmationSender() {
  hiddenKeyboard();
  closePicker();
  // Name and sex are converted to the server's forms before the checks, so the checks judge what
  // would be sent.
  const std::string name = ITUser::getNameByService(userNameTxt->text());
  const std::string sex = ITUser::getSexBySevice(userSexTxt->text());
  const std::string remind = [&]() -> std::string {
    // The portrait view still holding the default image means that no portrait was set or picked.
    if (userImage->image() == defaultImage) return "tips_base_userImage_empty";
    if (ITStringUtil::stringIsEmpty(name)) return "tips_base_name_empty";
    if (sex == "SECRET" || sex.empty()) return "tips_base_sex_empty";
    if (ITStringUtil::stringIsEmpty(userBirthdayString)) return "tips_base_birthday_empty";
    if (ITStringUtil::stringIsEmpty(nativePlaceTxt->text())) return "tips_base_native_empty";
    if (ITStringUtil::stringIsEmpty(occupationTxt->text())) return "tips_base_occupation_empty";
    if (ITStringUtil::stringIsEmpty(interestedInIndustryLabel->text())) return "tips_base_Interestedinindustry_empty";
    if (ITStringUtil::stringIsEmpty(engagedIntheIndustryText->text())) return "tips_base_Nowengagedintheindu_empty";
    const size_t nameLength = plat::utf16Length(name);
    // Name length in UTF-16 units must be 2..6; the occupation may have up to 15, matching its
    // field limit.
    if (nameLength < 2 || nameLength > 6) return "tips_base_name_wrong";
    if (plat::utf16Length(occupationTxt->text()) >= 16) return "tips_base_occupation_long";
    return "";
  }();
  if (!remind.empty()) {
    ITUIToastUtil::showRemindToastRes(remind, view().get());
    return;
  }
  if (!beginForm()) return;
  // Pictures picked and not saved yet go up first, whatever happened to the page meanwhile.
  if (dataChanged || !userImagesFileName.empty() || !cardphotoImageFileName.empty()) {
    // The upload's outcome comes back in one of the two delegate methods below, which either
    // continue the save or end it.
    makeAddPhotoView();
    showLoading();
    addPhotoView->uploadWithUrl(ITAddPhotoView::imageUploadUrl());
    return;
  }
  updateEssentialInformationByServiceWithImageName(userInfo->visitingCardId, userInfo->portrait);
}

void ITEditUserInofViewController::itAddPhotoViewDelegateCustomUpLoaderDidSuccess() {
  // Replies for a page that is no longer in a window are dropped.
  if (!belongsToWindow()) return;
  std::string portrait = userInfo->portrait, card = userInfo->visitingCardId;
  // A slot with nothing pending counts as sent and keeps its stored name; a pending slot takes the
  // new name of the reply whose old name matches its file.
  bool portraitSent = userImagesFileName.empty(), cardSent = cardphotoImageFileName.empty();
  for (const auto& reply : addPhotoView->imageArray()) {
    if (!portraitSent && reply.imageOldName == userImagesFileName) {
      portrait = reply.imageNewName;
      portraitSent = true;
    }
    if (!cardSent && reply.imageOldName == cardphotoImageFileName) {
      card = reply.imageNewName;
      cardSent = true;
    }
  }
  // A picked picture the server did not confirm would be saved as the old one: the save stops there.
  if (!portraitSent || !cardSent || ITStringUtil::stringIsEmpty(portrait))
    return itAddPhotoViewDelegateCustomUpLoaderDidFail();
  // The loading view goes away here because the save call below shows its own.
  dismissLoading();
  updateEssentialInformationByServiceWithImageName(card, portrait);
}

void ITEditUserInofViewController::itAddPhotoViewDelegateCustomUpLoaderDidFail() {
  if (!belongsToWindow()) return;
  dismissLoading();
  // endForm reopens the form, so save can be tapped again after the toast.
  endForm();
  ITUIToastUtil::showRemindToastRes(addPhotoView->uploadFailureKey(), view().get());
}

void ITEditUserInofViewController::updateEssentialInformationByServiceWithImageName(const std::string& visitingCard,
                                                                                    const std::string& portrait) {
  showLoading();
  // sent takes the values once, so the request, the shared record and the stored row all receive
  // the same snapshot even if the fields change meanwhile.
  ITUser sent;
  sent.userId = userInfo->userId;
  sent.userName = ITUser::getNameByService(userNameTxt->text());
  sent.sex = ITUser::getSexBySevice(userSexTxt->text());
  sent.birthday = userBirthdayString;
  sent.nativePlace = nativePlaceTxt->text();
  sent.occupation = occupationTxt->text();
  sent.visitingCardId = visitingCard;
  sent.portrait = portrait;
  sent.currentProfession = selectTheIndustry;
  sent.interestedIndustry = interestedinIndustryArray;
  // A missing profession is sent as an empty id.
  const std::string professionId = selectTheIndustry ? selectTheIndustry->ids : "";
  const std::string interestedIds = joinedIds(interestedinIndustryArray);
  sendForm<ITEditUserInofViewController>(
      [sent, professionId, interestedIds] {
        return ITUserService::updateEssentialInformationWithUserId(
            sent.userId, sent.userName, sent.sex, sent.birthday, sent.nativePlace, sent.occupation, sent.visitingCardId,
            sent.portrait, professionId, interestedIds);
      },
      // The server holds the new values whatever the screen shows now: so do the shared record, the stored row and
      // this page, whose picked pictures are saved.
      [weak = weakSelf<ITEditUserInofViewController>(), user = userInfo, sent](const ITBaseResponse& reply) {
        // Nothing local changes when the server refuses.
        if (!reply.isSuccessed()) return;
        user->userName = sent.userName;
        user->sex = sent.sex;
        user->birthday = sent.birthday;
        user->nativePlace = sent.nativePlace;
        user->occupation = sent.occupation;
        user->visitingCardId = sent.visitingCardId;
        user->portrait = sent.portrait;
        user->currentProfession = sent.currentProfession;
        user->interestedIndustry = sent.interestedIndustry;
        // The stored row takes the saved fields only: its own columns (the token, the login mark) stay as stored.
        if (auto users = ITBaseDBManager::shareInstance()->getUserDBManager()) {
          // A user with no stored row is updated only in memory.
          if (auto row = users->getUserById(user->userId)) {
            row->userName = user->userName;
            row->sex = user->sex;
            row->birthday = user->birthday;
            row->nativePlace = user->nativePlace;
            row->occupation = user->occupation;
            row->visitingCardId = user->visitingCardId;
            row->portrait = user->portrait;
            row->currentProfession = user->currentProfession;
            row->interestedIndustry = user->interestedIndustry;
            users->updateUser(*row);
          }
        }
        if (auto page = weak.lock()) {
          // Pending picture names are cleared so that the next save does not upload them again.
          page->userImagesFileName.clear();
          page->cardphotoImageFileName.clear();
          if (page->addPhotoView) page->addPhotoView->clearAllVlaue();
        }
      },
      [](const std::shared_ptr<ITEditUserInofViewController>& page, const ITBaseResponse& reply) {
        // After a finished save, the page goes on to the real-name check.
        profiles::endSave(page, reply, [](const std::shared_ptr<ITEditUserInofViewController>& shown) {
          shown->nameTheAuthentication();
        });
      });
}

void ITEditUserInofViewController::nameTheAuthentication() {
  if (!userInfo) userInfo = std::make_shared<ITUser>(ITCommonUtil::getUser().value_or(ITUser{}));
  auto* nav = navigationController();
  // A real-name user, or one with any realNameStatus recorded, leaves at once; otherwise the
  // server is asked for the certification state first.
  if (userInfo->isRealName || !userInfo->realNameStatus.empty()) {
    if (nav) nav->popViewController(true);
    return;
  }
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = ITCommonUtil::getUserId()] { return ITCertificationService::getRealNameAuthenticationWithuserId(id); },
      whileShown<ITEditUserInofViewController>(
          [](const std::shared_ptr<ITEditUserInofViewController>& page, const ITgetRealNameAuthenticationResp& reply) {
            page->dismissLoading();
            if (!reply.isSuccessed()) {
              // The save is done and the page stays: it may save again.
              page->endForm();
              // On failure the page stays and save can be tapped again.
              ITUIToastUtil::showCloseToastForCode(reply.code, page->view().get());
              return;
            }
            const std::string& state = reply.result.isAuditing;
            // An empty or "notPass" state asks the user through an alert that is made once and
            // reused; any other state pops the page.
            if (state.empty() || state == "notPass") {
              if (!page->tips_goto_RealNameAlertView) {
                page->tips_goto_RealNameAlertView = std::make_shared<plat::AlertView>(
                    "实名认证", plat::localized("tips_goto_realnametauthentication_warning"),
                    plat::WeakRef<plat::AlertViewDelegate>(page), "稍后再说", std::vector<std::string>{"现在就去"});
              }
              page->tips_goto_RealNameAlertView->show();
              return;
            }
            if (auto* n = page->navigationController()) n->popViewController(true);
          }));
}

void ITEditUserInofViewController::clickedButtonAtIndex(plat::AlertView& alert, int buttonIndex) {
  if (&alert != tips_goto_RealNameAlertView.get()) return;
  // Any index other than 1 pops the page; 1 fetches the certification data and pushes the
  // real-name page over this one.
  if (buttonIndex != 1) {
    if (auto* nav = navigationController()) nav->popViewController(true);
    return;
  }
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = ITCommonUtil::getUserId()] { return ITCertificationService::getAuthenticationAllWithUserId(id); },
      whileShown<ITEditUserInofViewController>([](const std::shared_ptr<ITEditUserInofViewController>& page,
                                                  const ITCertificationResp& reply) {
        page->dismissLoading();
        if (!reply.isSuccessed()) {
          // A failed fetch leaves the page open with the form reopened.
          page->endForm();
          ITUIToastUtil::showCloseToastForCode(reply.code, page->view().get());
          return;
        }
        auto realName = ITRealNameViewController::initWithCert(std::make_shared<ITCertificationResult>(reply.result));
        realName->backType = "Home";
        if (auto* nav = page->navigationController()) nav->pushViewController(realName, true);
      }));
}

// --- leaving

void ITEditUserInofViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Back on screen, no industry picker is open any more, whether it reported or the user left it with its back
  // button; a flag left set would keep the profile page from hearing of a later save.
  isSelectIndustry = false;
}

void ITEditUserInofViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // An industry picker pushed over the page, or the camera or the library presented over it, is no leaving: what
  // was picked stays to be saved.
  if (isSelectIndustry || presentedViewController()) return;
  // No delegate means nothing to report; dataChanged then stays as it is.
  auto d = delegate.lock();
  if (!d) return;
  std::shared_ptr<const plat::Image> card;
  // The card goes along only when pictures were picked since the last report and the card view no
  // longer holds the default image; dataChanged is reset so it is reported once.
  if (dataChanged) {
    dataChanged = false;
    if (cardphotoImageView->image() != defaultcardImage) card = cardphotoImageView->image();
  }
  d->baseUserInfoDidUpdate(card);
}

// --- industries

void ITEditUserInofViewController::selectTheIndustryRecognizer() {
  // Set before the push so that viewWillDisappear does not report to the delegate; the result
  // callbacks or viewWillAppear clear it.
  isSelectIndustry = true;
  auto picker = std::make_shared<ITSelectTheIndustryViewController>();
  picker->theincoming = selectTheIndustry;
  picker->delegate = self<ITEditUserInofViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITEditUserInofViewController::interestedinIndustryRecognizer() {
  isSelectIndustry = true;
  auto picker = std::make_shared<ITInterestedinIndustryViewController>();
  picker->array = interestedinIndustryArray;
  picker->delegate = self<ITEditUserInofViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITEditUserInofViewController::selectTheIndustrySuccess(const std::optional<ITIndustryModel>& industry) {
  isSelectIndustry = false;
  // A result with no id clears the profession, and the empty text then fails the save check.
  if (industry && !industry->ids.empty()) {
    engagedIntheIndustryText->setText(industry->name);
    selectTheIndustry = industry;
  } else {
    engagedIntheIndustryText->setText("");
    selectTheIndustry.reset();
  }
}

void ITEditUserInofViewController::selectInterestedinSuccess(const std::vector<ITIndustryModel>& industries) {
  isSelectIndustry = false;
  interestedinIndustryArray = industries;
  interestedInIndustryLabel->setText(interestedText());
  layoutInterested();
}

// --- pictures

void ITEditUserInofViewController::makeAddPhotoView() {
  // Made once, on the first picture pick or upload, and reused; its picks build up until a
  // successful save clears them.
  if (addPhotoView) return;
  addPhotoView = std::make_shared<ITAddPhotoView>();
  addPhotoView->parentViewCtl = self<ITEditUserInofViewController>();
  addPhotoView->delegate = self<ITEditUserInofViewController>();
  addPhotoView->allowsEditing = true;
  // Picks are appended and the page drops a slot's earlier pick itself, so that the portrait and the card each keep
  // their newest pick however often the other is picked again.
  addPhotoView->picturesMax = false;
  // Two at most: one portrait and one card.
  addPhotoView->picturesMaxSize = 2;
}

void ITEditUserInofViewController::imageRecognizer(int type) {
  // Kept for itAddPhotoViewDelegateSelectPohotDone, which runs after the picker closes and needs
  // to know which slot the pick is for.
  ImageView_type = type;
  hiddenKeyboard();
  photoSheet_ = std::make_shared<plat::ActionSheet>(
      "", plat::WeakRef<plat::ActionSheetDelegate>(self<ITEditUserInofViewController>()), "取消", std::nullopt,
      std::vector<std::string>{plat::localized("view_photo_camera"), plat::localized("view_photo_album")});
  photoSheet_->showInView(view().get());
}

void ITEditUserInofViewController::clickedButtonAtIndex(plat::ActionSheet& sheet, int index) {
  if (&sheet != photoSheet_.get()) return;
  makeAddPhotoView();
  // Index 0 is the camera and 1 the library, in the order of the sheet's buttons; any other index
  // does nothing.
  if (index == 0) addPhotoView->onCameraOne();
  if (index == 1) addPhotoView->onPictureSize();
}

void ITEditUserInofViewController::itAddPhotoViewDelegateSelectPohotDone() {
  if (addPhotoView->multiImageArray().empty()) return;
  // The newest pick is the last entry. Example: portrait, then card, then portrait again; the
  // first portrait file is removed, leaving the card and the newest portrait.
  const ITLocalFlie newest = addPhotoView->multiImageArray().back();
  std::string& slot = ImageView_type == 1 ? userImagesFileName : cardphotoImageFileName;
  if (!slot.empty() && slot != newest.fileName) addPhotoView->removeFileNamed(slot);
  // The slot's view then shows the local image under an empty URL until the upload.
  slot = newest.fileName;
  (ImageView_type == 1 ? userImage : cardphotoImageView)->setImageURL("", newest.fileImage);
  dataChanged = true;
}

// --- text fields and pickers

bool ITEditUserInofViewController::shouldBeginEditing(plat::TextField& field) {
  // Sex, birthday and native place open pickers instead of the keyboard; returning false keeps
  // them from editing.
  if (&field == userSexTxt.get()) {
    sexRecognizer();
    return false;
  }
  if (&field == brithdayTxt.get()) {
    birthdayRecognizer();
    return false;
  }
  if (&field == nativePlaceTxt.get()) {
    navitePlaceRecognizer();
    return false;
  }
  return true;
}

void ITEditUserInofViewController::didBeginEditing(plat::TextField& field) {
  closePicker();
  for (auto* f : {userNameTxt.get(), occupationTxt.get()}) {
    // Only the name and occupation fields are remembered in selectTextField.
    if (f == &field) selectTextField = std::static_pointer_cast<plat::TextField>(field.shared_from_this());
  }
}

bool ITEditUserInofViewController::shouldReturn(plat::TextField& field) {
  // Return on the name field moves on to the sex picker; return on native place moves to the
  // occupation field.
  if (&field == userNameTxt.get()) {
    field.endEditing(true);
    sexRecognizer();
  } else if (&field == nativePlaceTxt.get()) {
    occupationTxt->becomeFirstResponder();
  } else {
    field.endEditing(true);
  }
  return true;
}

void ITEditUserInofViewController::openPicker(plat::View& picker, plat::View& field) {
  hiddenKeyboard();
  basePickerView->showPicker(picker);
  scrollToField(field);
}

void ITEditUserInofViewController::scrollToField(plat::View& field) {
  // The field's row, its superview, is measured, because row frames are in the scroll view's
  // content coordinates.
  plat::View* rowView = field.superview();
  if (!rowView) return;
  const double fieldBottom = rowView->frame().maxY() - scrollView->contentOffset().y;
  const double below = scrollView->frame().height() - fieldBottom;
  if (below < plat::PickerPanel::kHeight) {
    scrollView->setContentOffset(plat::Point{0, scrollView->contentOffset().y + (plat::PickerPanel::kHeight - below)},
                                 true);
  } else {
    scrollView->setContentOffset(plat::Point{0, 0}, true);
  }
}

void ITEditUserInofViewController::closePicker() {
  if (!basePickerView || basePickerView->isAtRest()) return;
  basePickerView->hidePanel();
  // Closing also scrolls back to the top, undoing scrollToField.
  scrollView->setContentOffset(plat::Point{0, 0}, true);
}

void ITEditUserInofViewController::sexRecognizer() {
  if (userInfo->isRealName) return;
  // The sex and native-place pickers share one view, so the mode is set before reloading.
  currentPickerViewIndex = kPickerSex;
  sexPickerView->reloadAllComponents();
  // An empty sex is filled with the first option at once, so closing without scrolling still keeps
  // a value.
  if (ITStringUtil::stringIsEmpty(userSexTxt->text())) {
    userSexTxt->setText(kSexWords[0]);
    sexPickerView->selectRow(0, 0, false);
  } else {
    sexPickerView->selectRow(userSexTxt->text() == kSexWords[1] ? 1 : 0, 0, false);
  }
  openPicker(*sexPickerView, *userSexTxt);
}

void ITEditUserInofViewController::birthdayRecognizer() {
  if (userInfo->isRealName) return;
  if (ITStringUtil::stringIsEmpty(brithdayTxt->text())) {
    // An empty birthday takes kDefaultBirthday at once, so closing without scrolling keeps that
    // date.
    if (auto date = ITTimeUtil::dateToStr_v10(kDefaultBirthday)) {
      brithdayPickerView->setDate(*date);
      brithdayTxt->setText(ITTimeUtil::dateToStr_v8(*date));
      userBirthdayString = kDefaultBirthday;
    }
  }
  openPicker(*brithdayPickerView, *brithdayTxt);
}

void ITEditUserInofViewController::dateChanged() {
  const plat::Date date = brithdayPickerView->date();
  brithdayTxt->setText(ITTimeUtil::dateToStr_v8(date));
  // The field and the string sent on save are each formatted from the same picked date.
  userBirthdayString = ITTimeUtil::strToDate_v9(date);
}

void ITEditUserInofViewController::getCityDataByDB() {
  // Level-1 rows are provinces and level-2 rows with a matching parentCode are their cities, minus
  // placeholders; each province scans every row.
  cityDictionary.clear();
  provinces.clear();
  const auto rows = ITSelectCityDBManager::getRegionl();
  for (const auto& province : rows) {
    if (province.level != 1) continue;
    std::vector<std::string> cities;
    for (const auto& city : rows) {
      if (city.level == 2 && city.parentCode == province.code && !isPlaceholderCity(city.cityName)) {
        cities.push_back(city.cityName);
      }
    }
    // A repeated province name keeps its first city list and is listed once.
    if (cityDictionary.emplace(province.cityName, std::move(cities)).second) provinces.push_back(province.cityName);
  }
  // The province choice starts over at kFirstProvince each time the data is loaded.
  citySelect = kFirstProvince;
}

const std::vector<std::string>& ITEditUserInofViewController::citiesOf(const std::string& province) const {
  // An unknown province gets a static empty list, so callers only need a range check.
  static const std::vector<std::string> none;
  auto it = cityDictionary.find(province);
  return it == cityDictionary.end() ? none : it->second;
}

void ITEditUserInofViewController::navitePlaceRecognizer() {
  if (cityDictionary.empty()) getCityDataByDB();
  currentPickerViewIndex = kPickerNativePlace;
  const std::string text = nativePlaceTxt->text();
  // An empty field is filled from citySelect and currentUserCityIndex, or from the province alone
  // when the index is outside its cities.
  if (ITStringUtil::stringIsEmpty(text)) {
    const auto& cities = citiesOf(citySelect);
    const bool inside = currentUserCityIndex >= 0 && static_cast<size_t>(currentUserCityIndex) < cities.size();
    nativePlaceTxt->setText(inside ? citySelect + " " + cities[static_cast<size_t>(currentUserCityIndex)] : citySelect);
  } else {
    // Text is split at the first space into "province city"; with no space the whole text is the
    // province and the city is empty.
    const size_t blank = text.find(' ');
    const std::string province = text.substr(0, blank);
    const std::string city = blank == std::string::npos ? "" : text.substr(blank + 1);
    if (!province.empty()) citySelect = province;
    const auto& cities = citiesOf(citySelect);
    auto it = std::find(cities.begin(), cities.end(), city);
    // A city not in the list, or none given, selects row 0.
    currentUserCityIndex = it == cities.end() ? 0 : static_cast<int>(it - cities.begin());
  }
  // Reloading after setting the mode makes the shared picker ask again for two columns.
  sexPickerView->reloadAllComponents();
  auto at = std::find(provinces.begin(), provinces.end(), citySelect);
  sexPickerView->selectRow(at == provinces.end() ? 0 : static_cast<int>(at - provinces.begin()), 0, false);
  // The city column already lists citySelect's cities, so the city row is set after the province
  // row.
  sexPickerView->selectRow(currentUserCityIndex, 1, false);
  openPicker(*sexPickerView, *nativePlaceTxt);
}

int ITEditUserInofViewController::numberOfComponentsInPickerView(plat::PickerView&) {
  return currentPickerViewIndex == kPickerNativePlace ? 2 : 1;
}

int ITEditUserInofViewController::numberOfRowsInComponent(plat::PickerView&, int component) {
  // In sex mode there are always two rows, whatever the column.
  if (currentPickerViewIndex != kPickerNativePlace) return 2;
  if (component == 0) return static_cast<int>(provinces.size());
  return static_cast<int>(citiesOf(citySelect).size());
}

std::shared_ptr<plat::View> ITEditUserInofViewController::viewForRow(plat::PickerView& picker, int row, int component) {
  const int columns = numberOfComponentsInPickerView(picker);
  // The screen width less 30 points is shared equally among the columns.
  const double width = (plat::Screen::current().size().width - 30) / columns;
  auto label = plat::makeView<plat::Label>("", Rect(0, 0, width, 60));
  label->setTextAlignment(plat::TextAlignment::Center);
  std::string text;
  if (currentPickerViewIndex != kPickerNativePlace) {
    // Any row other than 1 shows the first word.
    text = kSexWords[row == 1 ? 1 : 0];
  } else if (component == 0) {
    if (row >= 0 && static_cast<size_t>(row) < provinces.size()) text = provinces[static_cast<size_t>(row)];
  } else {
    const auto& cities = citiesOf(citySelect);
    if (row >= 0 && static_cast<size_t>(row) < cities.size()) text = cities[static_cast<size_t>(row)];
  }
  label->setText(text);
  return label;
}

double ITEditUserInofViewController::rowHeightForComponent(plat::PickerView&, int) { return 60; }

void ITEditUserInofViewController::didSelectRow(plat::PickerView& picker, int row, int component) {
  if (currentPickerViewIndex != kPickerNativePlace) {
    userSexTxt->setText(kSexWords[row == 1 ? 1 : 0]);
    return;
  }
  if (component == 0) {
    if (row < 0 || static_cast<size_t>(row) >= provinces.size()) return;
    // A new province reloads the picker so the city column lists its cities, puts the city back to
    // row 0 and writes the province with its first city into the field.
    citySelect = provinces[static_cast<size_t>(row)];
    const auto& cities = citiesOf(citySelect);
    nativePlaceTxt->setText(cities.empty() ? citySelect : citySelect + " " + cities.front());
    picker.reloadAllComponents();
    picker.selectRow(row, 0, false);
    picker.selectRow(0, 1, false);
    return;
  }
  const auto& cities = citiesOf(citySelect);
  // Rows outside the current province's cities are ignored.
  if (row < 0 || static_cast<size_t>(row) >= cities.size()) return;
  nativePlaceTxt->setText(citySelect + " " + cities[static_cast<size_t>(row)]);
}
