/*
 * Implements each ITUserService operation as a single ITServiceCall::call that names the service,
 * the operation and a list of key/text pairs, and returns the reply type the caller expects. No
 * state is kept between calls. The only inputs beyond the arguments are currentUserId() and, for
 * getMightWantToSee, ITCommonUtil::getLocation(). Some values are cleaned first: trimmed for free
 * text whose inner spacing matters, stripped for ids, keywords and the permission word, and
 * decimal turns the int32 paging numbers into text.
 */
#include "accounts/ITUserService.h"

#include "accounts/ITUser.h"
#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::currentUserId;
using ITServiceCall::decimal;
using ITServiceCall::stripped;
using ITServiceCall::trimmed;

// The only two service names used; each operation below names one of them.
constexpr const char* kUserService = "userService";
constexpr const char* kSmsService = "smsService";

}  // namespace

// The account number and password are sent as given, untouched by trimmed or stripped, along with
// the fixed device and message types.
ITLoginResp ITUserService::loginWithAccoutNo(const Text& accoutNo, const Text& password) {
  return call<ITLoginResp>(kUserService, "login",
                           {{"accountNo", accoutNo},
                            {"password", password},
                            {"deviceType", "IOS"},
                            {"channelId", ""},
                            {"messageType", "USER"}});
}

// The third-party key is taken from user.userId. Sex goes through two conversions so that either
// stored form yields the wire word: "MALE" becomes "男" then "MALE"; "男" stays "男" then becomes
// "MALE"; blank becomes "未知" then "SECRET"; unrecognised text stays itself, then becomes "".
ITLoginResp ITUserService::thirdPartyLoginWithUser(const ITUser& user) {
  return call<ITLoginResp>(kUserService, "thirdPartyLogin",
                           {{"channelId", ""},
                            {"deviceType", "IOS"},
                            {"thirdPartyKey", user.userId},
                            {"thirdPartyType", user.thirdPartyType},
                            {"nickName", user.nickName},
                            {"portrait", user.portrait},
                            {"sex", ITUser::getSexBySevice(user.getterNewSex())},
                            {"messageType", "USER"}});
}

// The only operation sent to smsService; the number goes out under the key "cellphone", although
// the argument is named accoutNo.
ITBaseResponse ITUserService::sendVeriCodeWithAccoutNo(const Text& accoutNo, const Text& type) {
  return call<ITBaseResponse>(kSmsService, "sendVeriCode", {{"cellphone", accoutNo}, {"veriType", type}});
}

ITBaseResponse ITUserService::registerWithAccountType(const Text& accountType, const Text& accoutNo,
                                                      const Text& password, const Text& username, const Text& veriCode,
                                                      const Text& referee) {
  // All six values pass unchanged; the key "username" is lowercase here, unlike the "userName" key
  // of updateEssentialInformation.
  return call<ITBaseResponse>(kUserService, "register",
                              {{"accountType", accountType},
                               {"accountNo", accoutNo},
                               {"password", password},
                               {"username", username},
                               {"veriCode", veriCode},
                               {"referee", referee}});
}

// Sends the new password with a verification code and no old password, unlike
// changePwdWithAccoutNo below.
ITBaseResponse ITUserService::resetPwdWithAccoutNo(const Text& accoutNo, const Text& password, const Text& veriCode) {
  return call<ITBaseResponse>(kUserService, "resetPwd",
                              {{"accountNo", accoutNo}, {"password", password}, {"veriCode", veriCode}});
}

ITBaseResponse ITUserService::changePwdWithAccoutNo(const Text& accoutNo, const Text& oldPassword,
                                                    const Text& newPassword) {
  return call<ITBaseResponse>(kUserService, "changePwd",
                              {{"accountNo", accoutNo}, {"oldPassword", oldPassword}, {"newPassword", newPassword}});
}

ITBaseResponse ITUserService::bundlingCellphoneWithAccoutNo(const Text& accoutNo, const Text& userId,
                                                            const Text& veriCode) {
  // The user id is passed in explicitly rather than taken from currentUserId().
  return call<ITBaseResponse>(kUserService, "bundlingCellphone",
                              {{"accountNo", accoutNo}, {"userId", userId}, {"veriCode", veriCode}});
}

ITBaseResultResp ITUserService::getAPIMobileIsExistsWithMobile(const Text& mobile) {
  // Calls the checkReferrerUser operation despite the method name; only the mobile key is sent.
  return call<ITBaseResultResp>(kUserService, "checkReferrerUser", {{"mobile", mobile}});
}

// Exact text match: only "0" returns true, so "00" or a blank result returns false.
bool ITUserService::mobileIsUnknown(const ITBaseResultResp& reply) { return reply.result == "0"; }

ITUserInfoResp ITUserService::getUserHomepageWithUserId(const Text& userId, const Text& permission) {
  // The visitor is always the id from currentUserId(), whichever userId is asked for; permission
  // is stripped before sending.
  return call<ITUserInfoResp>(
      kUserService, "getUserHomepage",
      {{"userId", userId}, {"visitorId", currentUserId()}, {"permission", stripped(permission)}});
}

// The five human-readable fields go through trimmed, and the four identifier-like ones (card,
// portrait and the two industry ids) go through stripped; userId is sent as given.
ITBaseResponse ITUserService::updateEssentialInformationWithUserId(const Text& userId, const Text& userName,
                                                                   const Text& sex, const Text& birthday,
                                                                   const Text& nativePlace, const Text& occupation,
                                                                   const Text& visitingCard, const Text& portrait,
                                                                   const Text& currentProfessionId,
                                                                   const Text& interestedIndustryId) {
  // An occupation is free text: its inner spaces are part of it.
  return call<ITBaseResponse>(kUserService, "updateEssentialInformation",
                              {{"userId", userId},
                               {"userName", trimmed(userName)},
                               {"sex", trimmed(sex)},
                               {"birthday", trimmed(birthday)},
                               {"nativePlace", trimmed(nativePlace)},
                               {"occupation", trimmed(occupation)},
                               {"visitingCard", stripped(visitingCard)},
                               {"portrait", stripped(portrait)},
                               {"currentProfessionId", stripped(currentProfessionId)},
                               {"interestedIndustryId", stripped(interestedIndustryId)}});
}

// Uses the same trimmed handling as the essential fields; the local ITUser copy is trimmed
// separately by setIntroduce.
ITBaseResponse ITUserService::updateUserIntroduceWithUserId(const Text& userId, const Text& introduce) {
  // An introduction keeps its inner spaces and line breaks.
  return call<ITBaseResponse>(kUserService, "updateUserIntroduce",
                              {{"userId", userId}, {"introduce", trimmed(introduce)}});
}

// Returns an ITBaseResultResp carrying a result, whereas the update and delete operations for the
// same entries return a plain ITBaseResponse.
ITBaseResultResp ITUserService::saveUserEducationWithUserId(const Text& userId, const Text& grade,
                                                            const Text& schoolName, const Text& startTime,
                                                            const Text& endTime) {
  return call<ITBaseResultResp>(kUserService, "saveUserEducation",
                                {{"userId", userId},
                                 {"grade", grade},
                                 {"schoolName", schoolName},
                                 {"startTime", startTime},
                                 {"endTime", endTime}});
}

// Takes the same fields as saveUserEducationWithUserId plus educationId, which names the entry to
// change; the values are sent untrimmed.
ITBaseResponse ITUserService::updateUserEducationWithUserId(const Text& userId, const Text& grade,
                                                            const Text& schoolName, const Text& startTime,
                                                            const Text& endTime, const Text& educationId) {
  return call<ITBaseResponse>(kUserService, "updateUserEducation",
                              {{"userId", userId},
                               {"grade", grade},
                               {"schoolName", schoolName},
                               {"startTime", startTime},
                               {"endTime", endTime},
                               {"educationId", educationId}});
}

// Both the owner and the entry id are sent.
ITBaseResponse ITUserService::deleteUserEducationWithUserId(const Text& userId, const Text& educationId) {
  return call<ITBaseResponse>(kUserService, "deleteUserEducation", {{"userId", userId}, {"educationId", educationId}});
}

// Follows the same pattern as education: save returns a result reply, and update and delete carry
// wordExperienceId.
ITBaseResultResp ITUserService::saveUserWordExperienceWithUserId(const Text& userId, const Text& companyName,
                                                                 const Text& occupationName) {
  return call<ITBaseResultResp>(kUserService, "saveUserWordExperience",
                                {{"userId", userId}, {"companyName", companyName}, {"occupationName", occupationName}});
}

ITBaseResponse ITUserService::updateUserWordExperienceWithUserId(const Text& userId, const Text& companyName,
                                                                 const Text& occupationName,
                                                                 const Text& wordExperienceId) {
  return call<ITBaseResponse>(kUserService, "updateUserWordExperience",
                              {{"userId", userId},
                               {"companyName", companyName},
                               {"occupationName", occupationName},
                               {"wordExperienceId", wordExperienceId}});
}

ITBaseResponse ITUserService::deleteUserWordExperienceWithUserId(const Text& userId, const Text& wordExperienceId) {
  return call<ITBaseResponse>(kUserService, "deleteUserWordExperience",
                              {{"userId", userId}, {"wordExperienceId", wordExperienceId}});
}

// Here the portrait is named by imageId, whereas updateEssentialInformation sends its own value
// under "portrait".
ITBaseResponse ITUserService::updateUserPortraitWithUserId(const Text& userId, const Text& imageId) {
  return call<ITBaseResponse>(kUserService, "updateUserPortrait", {{"userId", userId}, {"imageId", imageId}});
}

// Both permission operations return a result reply; the permission words are those listed on
// ITUser::permissionType.
ITBaseResultResp ITUserService::getPermissionWithUserId(const Text& userId) {
  return call<ITBaseResultResp>(kUserService, "getPermission", {{"userId", userId}});
}

ITBaseResultResp ITUserService::updatePermissionWithUserId(const Text& userId, const Text& permissionType) {
  return call<ITBaseResultResp>(kUserService, "updatePermission",
                                {{"userId", userId}, {"permissionType", permissionType}});
}

// Bound to the current user through currentUserId(), with the same fixed device and message types
// as the login calls.
ITBaseResultResp ITUserService::changeChannelIdWithchannelId(const Text& channelId) {
  return call<ITBaseResultResp>(
      kUserService, "changeChannelId",
      {{"userId", currentUserId()}, {"channelId", channelId}, {"deviceType", "IOS"}, {"messageType", "USER"}});
}

// The page numbers go through decimal as text, and the keyword is stripped.
ITVarudazStarResp ITUserService::searchInviteStarWithPageSize(int32_t pageSize, int32_t pageNo, const Text& keyword) {
  return call<ITVarudazStarResp>(
      kUserService, "searchInviteStar",
      {{"pageSize", decimal(pageSize)}, {"pageNo", decimal(pageNo)}, {"keyword", stripped(keyword)}});
}

ITSeePeopleResp ITUserService::getMightWantToSeeWithPageSize(int32_t pageSize, int32_t pageNo, const Text& keyword) {
  // Without a remembered city the position keys stay out.
  auto location = ITCommonUtil::getLocation();
  // Reads one ITLocation member through a member pointer: its text when getLocation returned a
  // value, and an empty Text otherwise. Latitude, longitude and code are all read this way.
  auto at = [&](std::string ITLocation::*part) { return location ? Text(*location.*part) : Text(); };
  return call<ITSeePeopleResp>(kUserService, "getMightWantToSee",
                               {{"latitude", at(&ITLocation::latitude)},
                                {"longitude", at(&ITLocation::longitude)},
                                {"pageSize", decimal(pageSize)},
                                {"pageNo", decimal(pageNo)},
                                {"keyword", stripped(keyword)},
                                {"code", at(&ITLocation::code)}});
}

// Takes no keyword, unlike the two search operations above.
ITIndustryResponse ITUserService::getProfessionListWithpageSize(int32_t pageSize, int32_t pageNo) {
  return call<ITIndustryResponse>(kUserService, "getProfessionList",
                                  {{"pageNo", decimal(pageNo)}, {"pageSize", decimal(pageSize)}});
}
