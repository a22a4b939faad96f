/*
 * Runs the certification form for one of four kinds. textsOf gives the kind's texts and a member
 * pointer to its record in the shared result; viewDidLoad builds the form from them, and fillForm
 * shows the stored record or, for house and name, the logged-in user. The confirm callback begins
 * a send and shows loading. Once the uploads finish, the built record is saved in the background
 * through the certification service. On success its fields are copied into the shared result and
 * marked under review, and the page shows a toast and goes back. An upload failure ends the send
 * and hides the loading.
 */
#include "accounts/ITCertFormViewController.h"

#include "accounts/ITCertificationService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

namespace {

// Per-kind form texts: record points at the kind's certification inside ITCertificationResult, and
// a missing description or caption is nullopt.
struct KindTexts {
  ITCertification ITCertificationResult::*record;
  std::optional<std::string> description;
  const char* placeholder1;
  const char* placeholder2;
  const char* prompt;
  std::optional<std::string> captions[3];
};

// The tables are built once, on the first call; Education and any value outside the enum both
// return kEdu.
const KindTexts& textsOf(ITCertFormViewController::Kind kind) {
  static const KindTexts kName{&ITCertificationResult::realNameAuthentication,
                               "请手持身份证正反面拍照，请确保文件大小不超过2M,文件格式为jpg、png、bmp",
                               "姓名",
                               "身份证号码",
                               "上传证件图片",
                               {"正面", "背面", "手持正面"}};
  static const KindTexts kCar{&ITCertificationResult::realCarAuthentication,
                              std::nullopt,
                              "车牌号码",
                              "车辆识别代号",
                              "上传证件图片",
                              {"驾驶证", "行驶证", std::nullopt}};
  static const KindTexts kHouse{
      &ITCertificationResult::realEstateAuthentication, std::nullopt, "姓名", "房产证号码", "房产证图片",
      {"点击上传", std::nullopt, std::nullopt}};
  static const KindTexts kEdu{&ITCertificationResult::realEducationAuthentication,
                              std::nullopt,
                              "最高学历",
                              "学历证书或学历证明编号",
                              "最高学历图片",
                              {"点击上传", std::nullopt, std::nullopt}};
  switch (kind) {
    case ITCertFormViewController::Kind::Name:
      return kName;
    case ITCertFormViewController::Kind::Car:
      return kCar;
    case ITCertFormViewController::Kind::House:
      return kHouse;
    case ITCertFormViewController::Kind::Education:
      break;
  }
  return kEdu;
}

}  // namespace

// A null result is replaced with a fresh one; record_ is fixed by the kind here, so
// certification() always reaches the same member.
ITCertFormViewController::ITCertFormViewController(Kind kind, std::shared_ptr<ITCertificationResult> result)
    : kind_(kind),
      result_(result ? std::move(result) : std::make_shared<ITCertificationResult>()),
      record_(textsOf(kind).record) {}

void ITCertFormViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  const KindTexts& texts = textsOf(kind_);
  baseCertificationView = ITBaseCertificationView::initCustomView();
  baseCertificationView->setFrame(view()->bounds());
  // The enum value goes to the form as its type: Name 0, Car 1, House 2, Education 3.
  baseCertificationView->setCertificationType(static_cast<int32_t>(kind_));
  baseCertificationView->delegate = self<ITCertFormViewController>();
  baseCertificationView->setDescribelbl(texts.description);
  baseCertificationView->setUITextFildViewPlaceholderItem1(texts.placeholder1, texts.placeholder2);
  baseCertificationView->setPromptLbl(std::string(texts.prompt), texts.captions[0], texts.captions[1],
                                      texts.captions[2]);
  // Only the name form shows the sex and age row.
  if (kind_ == Kind::Name) baseCertificationView->setUITextFildViewAgeText("性别", "年龄");
  view()->addSubview(baseCertificationView);
  fillForm();
}

void ITCertFormViewController::fillForm() {
  const ITCertification& record = certification();
  auto& form = *baseCertificationView;
  switch (kind_) {
    case Kind::Car:
      // A car record fills the form only when it has a driving image; otherwise the form keeps its
      // blank fields.
      if (!ITStringUtil::stringIsEmpty(record.drivingImage)) {
        form.setItem1Lbl(record.drivingLicense, record.vehicleLicense, "", "", record.drivingImage, record.vehicleImage,
                         "", "");
      }
      break;
    case Kind::House: {
      std::string name = record.userName;
      // A house record that was never saved (no id) takes the logged-in user's name, or empty
      // without a user; the image is the first of images, else empty.
      if (ITStringUtil::stringIsEmpty(record.certificationId)) {
        auto user = ITCommonUtil::getUser();
        name = user ? user->userName : std::string();
      }
      form.setItem1Lbl(name, record.estateId, "", "", record.images.empty() ? "" : record.images.front().imageName, "",
                       "", "");
      break;
    }
    case Kind::Education:
      // Education fills the form only when the record has at least one image.
      if (!record.images.empty()) {
        form.setItem1Lbl(record.highestEducation, record.educationNumber, "", "", record.images.front().imageName, "",
                         "", "");
      }
      break;
    case Kind::Name:
      // A saved name record shows its own fields; an unsaved one shows the logged-in user's name,
      // sex and birthday, each empty without a user. Both tag the form REALNAME.
      if (!ITStringUtil::stringIsEmpty(record.certificationId)) {
        form.setItem1Lbl(record.userName, record.idCard, record.sex, record.birthday, record.photoFront,
                         record.photoNegative, record.holdIdcard, "REALNAME");
      } else {
        auto user = ITCommonUtil::getUser();
        form.setItem1Lbl(user ? user->userName : "", "", user ? user->getterNewSex() : "", user ? user->birthday : "",
                         "", "", "", "REALNAME");
      }
      break;
  }
}

void ITCertFormViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void ITCertFormViewController::itBaseCertificationViewDelegateConfirmSender(std::string& text) {
  // A form already out leaves the text empty: the form then sends nothing.
  if (!beginForm()) return;
  // Loading shows and text becomes stat only after beginForm has succeeded.
  showLoading();
  text = "stat";
}

void ITCertFormViewController::itBaseCertificationViewDelegateUpdownFail() {
  // An upload failure ends the send and hides the loading; nothing is saved.
  endForm();
  dismissLoading();
}

// Name is the fallback and sends empty referee and portrait; house and education send imagesIds as
// the image id.
ITBaseResponse ITCertFormViewController::save(Kind kind, const std::string& userId, const ITCertification& r) {
  switch (kind) {
    case Kind::Car:
      return ITCertificationService::saveRealCarAuthenticationWithUserId(userId, r.drivingLicense, r.drivingImage,
                                                                         r.vehicleLicense, r.vehicleImage);
    case Kind::House:
      return ITCertificationService::saveRealEstateAuthenticationWithUserId(userId, r.userName, r.estateId,
                                                                            r.imagesIds);
    case Kind::Education:
      return ITCertificationService::saveRealEducationAuthenticationWithUserId(userId, r.highestEducation,
                                                                               r.educationNumber, r.imagesIds);
    case Kind::Name:
      break;
  }
  return ITCertificationService::saveRealNameAuthenticationWithUserId(userId, r.userName, r.idCard, r.photoFront,
                                                                      r.photoNegative, std::string(), r.birthday, r.sex,
                                                                      r.holdIdcard, std::string());
}

void ITCertFormViewController::itBaseCertificationViewDelegateUpdownDone(const ITCertification& record) {
  // The save and the result update capture the kind, user, shared result, member pointer and
  // record by value, so neither reads the page; only the last callback is handed the page.
  sendForm<ITCertFormViewController>(
      [kind = kind_, userId = userId, record] { return save(kind, userId, record); },
      // The server holds the record under review whatever the screen shows now: so does the shared result.
      [kind = kind_, result = result_, field = record_, record](const ITBaseResponse& reply) {
        if (reply.isSuccessed()) saved(kind, (*result).*field, record);
      },
      [](const std::shared_ptr<ITCertFormViewController>& shown, const ITBaseResponse& reply) {
        shown->dismissLoading();
        plat::log("ITCertFormViewController::save", "code=" + reply.code);
        // A failure shows the toast for its code, and the page stays where it is.
        if (!reply.isSuccessed()) {
          ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
          return;
        }
        // The page goes back only from the complete toast's callback, which is wrapped by
        // whileInWindow for this page.
        ITUIToastUtil::showCompleteToastRes(
            "tips_certification_save_success", shown->view().get(),
            plat::whileInWindow(shown,
                                [](const std::shared_ptr<ITCertFormViewController>& again) { again->afterSave(); }));
      });
}

// Copies only the kind's fields; the record's other fields keep their values. For example, a house
// save sets userName, estateId and imagesIds, then isAuditing becomes audit and isEdit becomes
// true.
void ITCertFormViewController::saved(Kind kind, ITCertification& record, const ITCertification& r) {
  switch (kind) {
    case Kind::Car:
      record.drivingLicense = r.drivingLicense;
      record.drivingImage = r.drivingImage;
      record.vehicleImage = r.vehicleImage;
      record.vehicleLicense = r.vehicleLicense;
      break;
    case Kind::House:
      record.userName = r.userName;
      record.estateId = r.estateId;
      record.imagesIds = r.imagesIds;
      break;
    case Kind::Education:
      record.highestEducation = r.highestEducation;
      record.educationNumber = r.educationNumber;
      record.imagesIds = r.imagesIds;
      break;
    case Kind::Name:
      record.userName = r.userName;
      record.idCard = r.idCard;
      record.photoFront = r.photoFront;
      record.photoNegative = r.photoNegative;
      record.sex = r.sex;
      record.birthday = r.birthday;
      record.holdIdcard = r.holdIdcard;
      break;
  }
  record.isAuditing = "audit";
  // The name record's isEdit is left as it was.
  if (kind != Kind::Name) record.isEdit = true;
}

// By default the page pops, animated.
void ITCertFormViewController::afterSave() { back(); }
