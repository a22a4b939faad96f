/*
 * Implements ITUser's conversions between the wire words the server uses, the display words pages
 * show, and the stored table layout. Sex and name each come as a pair: a getter turns the stored
 * value into display text, and a static method turns display text back into what the server takes.
 * Both name methods share kUnset, so a shown placeholder is never sent back as a real name.
 * Blankness is decided by net::isBlankText throughout.
 */
#include "accounts/ITUser.h"

#include "net/ITModelTable.h"
#include "net/TextChecks.h"

namespace {

// Shown for a blank userName and mapped back to "" before sending, so a blank name round-trips as
// blank, then "未设置", then "".
constexpr std::string_view kUnset = "未设置";

bool isBlank(std::string_view text) { return net::isBlankText(text); }

}  // namespace

std::string ITUser::getterNewSex() const {
  // Blank and "SECRET" both show as "未知"; "MALE" gives "男", while "男" read back from the table
  // matches no case and is returned as is.
  if (isBlank(sex)) return "未知";
  if (sex == "MALE") return "男";
  if (sex == "FEMALE") return "女";
  if (sex == "SECRET") return "未知";
  return sex;
}

void ITUser::setIntroduce(std::string_view text) {
  // Blank text is stored exactly as given rather than trimmed, so blank input keeps its exact
  // characters.
  if (isBlank(text)) {
    introduce = std::string(text);
    return;
  }
  introduce = net::trimmedText(text);
}

std::string ITUser::getterUserName() const { return isBlank(userName) ? std::string(kUnset) : userName; }

std::string ITUser::getSexBySevice(std::string_view sex) {
  // Unlike unrecognised text, a blank value counts as "SECRET": "" gives "SECRET" but "其他" gives
  // "". Because both word sets are accepted, the output of getterNewSex fed back here yields the
  // wire word again.
  if (isBlank(sex)) return "SECRET";
  if (sex == "MALE" || sex == "男") return "MALE";
  if (sex == "FEMALE" || sex == "女") return "FEMALE";
  if (sex == "SECRET" || sex == "未知") return "SECRET";
  return "";
}

std::string ITUser::getNameByService(std::string_view name) {
  if (isBlank(name) || name == kUnset) return "";
  return std::string(name);
}

const ITModelTable& ITUser::table() {
  using T = ITUser;
  // Built once on the first call; C++ makes initialisation of a function-local static thread-safe.
  // Each column name here equals its member name.
  static const auto table = ITModelTable::of<T>(
      field("userId", &T::userId), field("firstName", &T::firstName), field("lastName", &T::lastName),
      field("nickName", &T::nickName), field("sex", &T::sex), field("userName", &T::userName),
      field("birthday", &T::birthday), field("cellphone", &T::cellphone), field("email", &T::email),
      field("portrait", &T::portrait), field("token", &T::token), field("accountNo", &T::accountNo),
      field("introduce", &T::introduce), field("address", &T::address), field("age", &T::age),
      field("thirdPartyType", &T::thirdPartyType), field("currentLogged", &T::currentLogged),
      field("userScore", &T::userScore), field("invitenumber", &T::invitenumber), field("score", &T::score),
      field("sign", &T::sign), field("idCard", &T::idCard), field("province", &T::province), field("city", &T::city),
      field("district", &T::district), field("street", &T::street), field("userBalance", &T::userBalance),
      field("permissionType", &T::permissionType), field("realNameStatus", &T::realNameStatus),
      field("isRealName", &T::isRealName), field("isRealEducation", &T::isRealEducation),
      field("isRealEstate", &T::isRealEstate), field("isRealCar", &T::isRealCar), field("isReferrer", &T::isReferrer),
      field("password", &T::password), field("referrer", &T::referrer), field("isPatronn", &T::isPatronn),
      field("userEducations", &T::userEducations), field("userWordExperiences", &T::userWordExperiences),
      field("attentionCount", &T::attentionCount), field("fansCount", &T::fansCount), field("KAACount", &T::KAACount),
      field("inviteCount", &T::inviteCount), field("failsCount", &T::failsCount),
      field("leaveEarlyCount", &T::leaveEarlyCount), field("salonScore", &T::salonScore),
      field("salonCount", &T::salonCount), field("salonFailsCount", &T::salonFailsCount),
      field("salonLateCount", &T::salonLateCount), field("salonAttendCount", &T::salonAttendCount),
      field("nativePlace", &T::nativePlace), field("occupation", &T::occupation),
      field("visitingCardId", &T::visitingCardId), field("userRequirements", &T::userRequirements),
      field("photos", &T::photos), field("isFocus", &T::isFocus), field("distance", &T::distance),
      field("isFocusMe", &T::isFocusMe), field("isCancelFocusMe", &T::isCancelFocusMe),
      field("meetingTimes", &T::meetingTimes), field("initial", &T::initial), field("loginCount", &T::loginCount),
      field("landlineNumber", &T::landlineNumber), field("currentProfession", &T::currentProfession),
      field("interestedIndustry", &T::interestedIndustry));
  return table;
}
