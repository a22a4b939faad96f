#include "accounts/ITUserService.h"

#include <nlohmann/json.hpp>

#include "accounts/ITUser.h"
#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"
#include "core/ITStringUtil.h"
#include "net/ITBaseModel.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::put;

using Json = nlohmann::json;
using Text = ITUserService::Text;

constexpr const char* kUserService = "userService";
constexpr const char* kSmsService = "smsService";

// A key whose value is nothing stays out of the request.
// Ids, codes and keywords: every space and line break removed; the key is always sent.
std::string stripped(const Text& value) { return ITStringUtil::stringToIsEmpty(value); }

// Names and free text: spaces and tabs trimmed at both ends; the key is always sent.
std::string trimmed(const Text& value) { return ITStringUtil::stringToIsEmpty3(value); }

std::string decimal(int32_t n) { return std::to_string(n); }

// The logged-in user's id; nothing when nobody is logged in, so that its key stays out.
Text currentUserId() {
  std::string id = ITCommonUtil::getUserId();
  if (id.empty()) return std::nullopt;
  return id;
}

}  // namespace

ITLoginResp ITUserService::loginWithAccoutNo(const Text& accoutNo, const Text& password) {
  Json p = Json::object();
  put(p, "accountNo", accoutNo);
  put(p, "password", password);
  p["deviceType"] = "IOS";
  p["channelId"] = "";
  p["messageType"] = "USER";
  return call<ITLoginResp>(kUserService, "login", p);
}

ITLoginResp ITUserService::thirdPartyLoginWithUser(const ITUser& user) {
  Json p = Json::object();
  p["channelId"] = "";
  p["deviceType"] = "IOS";
  p["thirdPartyKey"] = user.userId;
  p["thirdPartyType"] = user.thirdPartyType;
  p["nickName"] = user.nickName;
  p["portrait"] = user.portrait;
  p["sex"] = ITUser::getSexBySevice(user.getterNewSex());
  p["messageType"] = "USER";
  return call<ITLoginResp>(kUserService, "thirdPartyLogin", p);
}

ITBaseResponse ITUserService::sendVeriCodeWithAccoutNo(const Text& accoutNo, const Text& type) {
  Json p = Json::object();
  put(p, "cellphone", accoutNo);
  put(p, "veriType", type);
  return call<ITBaseResponse>(kSmsService, "sendVeriCode", p);
}

ITBaseResponse ITUserService::registerWithAccountType(const Text& accountType, const Text& accoutNo,
                                                      const Text& password, const Text& username, const Text& veriCode,
                                                      const Text& referee) {
  Json p = Json::object();
  put(p, "accountType", accountType);
  put(p, "accountNo", accoutNo);
  put(p, "password", password);
  put(p, "username", username);
  put(p, "veriCode", veriCode);
  put(p, "referee", referee);
  return call<ITBaseResponse>(kUserService, "register", p);
}

ITBaseResponse ITUserService::resetPwdWithAccoutNo(const Text& accoutNo, const Text& password, const Text& veriCode) {
  Json p = Json::object();
  put(p, "accountNo", accoutNo);
  put(p, "password", password);
  put(p, "veriCode", veriCode);
  return call<ITBaseResponse>(kUserService, "resetPwd", p);
}

ITBaseResponse ITUserService::changePwdWithAccoutNo(const Text& accoutNo, const Text& oldPassword,
                                                    const Text& newPassword) {
  Json p = Json::object();
  put(p, "accountNo", accoutNo);
  put(p, "oldPassword", oldPassword);
  put(p, "newPassword", newPassword);
  return call<ITBaseResponse>(kUserService, "changePwd", p);
}

ITBaseResponse ITUserService::bundlingCellphoneWithAccoutNo(const Text& accoutNo, const Text& userId,
                                                            const Text& veriCode) {
  Json p = Json::object();
  put(p, "accountNo", accoutNo);
  put(p, "userId", userId);
  put(p, "veriCode", veriCode);
  return call<ITBaseResponse>(kUserService, "bundlingCellphone", p);
}

ITBaseResultResp ITUserService::getAPIMobileIsExistsWithMobile(const Text& mobile) {
  Json p = Json::object();
  put(p, "mobile", mobile);
  return call<ITBaseResultResp>(kUserService, "checkReferrerUser", p);
}

bool ITUserService::mobileIsUnknown(const ITBaseResultResp& reply) { return reply.result == "0"; }

ITUserInfoResp ITUserService::getUserHomepageWithUserId(const Text& userId, const Text& permission) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "visitorId", currentUserId());
  p["permission"] = stripped(permission);
  return call<ITUserInfoResp>(kUserService, "getUserHomepage", p);
}

ITBaseResponse ITUserService::updateEssentialInformationWithUserId(const Text& userId, const Text& userName,
                                                                   const Text& sex, const Text& birthday,
                                                                   const Text& nativePlace, const Text& occupation,
                                                                   const Text& visitingCard, const Text& portrait,
                                                                   const Text& currentProfessionId,
                                                                   const Text& interestedIndustryId) {
  Json p = Json::object();
  put(p, "userId", userId);
  p["userName"] = trimmed(userName);
  p["sex"] = trimmed(sex);
  p["birthday"] = trimmed(birthday);
  p["nativePlace"] = trimmed(nativePlace);
  // An occupation is free text: its inner spaces are part of it.
  p["occupation"] = trimmed(occupation);
  p["visitingCard"] = stripped(visitingCard);
  p["portrait"] = stripped(portrait);
  p["currentProfessionId"] = stripped(currentProfessionId);
  p["interestedIndustryId"] = stripped(interestedIndustryId);
  return call<ITBaseResponse>(kUserService, "updateEssentialInformation", p);
}

ITBaseResponse ITUserService::updateUserIntroduceWithUserId(const Text& userId, const Text& introduce) {
  Json p = Json::object();
  put(p, "userId", userId);
  // An introduction keeps its inner spaces and line breaks.
  p["introduce"] = trimmed(introduce);
  return call<ITBaseResponse>(kUserService, "updateUserIntroduce", p);
}

ITBaseResultResp ITUserService::saveUserEducationWithUserId(const Text& userId, const Text& grade,
                                                            const Text& schoolName, const Text& startTime,
                                                            const Text& endTime) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "grade", grade);
  put(p, "schoolName", schoolName);
  put(p, "startTime", startTime);
  put(p, "endTime", endTime);
  return call<ITBaseResultResp>(kUserService, "saveUserEducation", p);
}

ITBaseResponse ITUserService::updateUserEducationWithUserId(const Text& userId, const Text& grade,
                                                            const Text& schoolName, const Text& startTime,
                                                            const Text& endTime, const Text& educationId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "grade", grade);
  put(p, "schoolName", schoolName);
  put(p, "startTime", startTime);
  put(p, "endTime", endTime);
  put(p, "educationId", educationId);
  return call<ITBaseResponse>(kUserService, "updateUserEducation", p);
}

ITBaseResponse ITUserService::deleteUserEducationWithUserId(const Text& userId, const Text& educationId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "educationId", educationId);
  return call<ITBaseResponse>(kUserService, "deleteUserEducation", p);
}

ITBaseResultResp ITUserService::saveUserWordExperienceWithUserId(const Text& userId, const Text& companyName,
                                                                 const Text& occupationName) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "companyName", companyName);
  put(p, "occupationName", occupationName);
  return call<ITBaseResultResp>(kUserService, "saveUserWordExperience", p);
}

ITBaseResponse ITUserService::updateUserWordExperienceWithUserId(const Text& userId, const Text& companyName,
                                                                 const Text& occupationName,
                                                                 const Text& wordExperienceId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "companyName", companyName);
  put(p, "occupationName", occupationName);
  put(p, "wordExperienceId", wordExperienceId);
  return call<ITBaseResponse>(kUserService, "updateUserWordExperience", p);
}

ITBaseResponse ITUserService::deleteUserWordExperienceWithUserId(const Text& userId, const Text& wordExperienceId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "wordExperienceId", wordExperienceId);
  return call<ITBaseResponse>(kUserService, "deleteUserWordExperience", p);
}

ITBaseResponse ITUserService::updateUserPortraitWithUserId(const Text& userId, const Text& imageId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "imageId", imageId);
  return call<ITBaseResponse>(kUserService, "updateUserPortrait", p);
}

ITBaseResultResp ITUserService::getPermissionWithUserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITBaseResultResp>(kUserService, "getPermission", p);
}

ITBaseResultResp ITUserService::updatePermissionWithUserId(const Text& userId, const Text& permissionType) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "permissionType", permissionType);
  return call<ITBaseResultResp>(kUserService, "updatePermission", p);
}

ITBaseResultResp ITUserService::changeChannelIdWithchannelId(const Text& channelId) {
  Json p = Json::object();
  put(p, "userId", currentUserId());
  put(p, "channelId", channelId);
  p["deviceType"] = "IOS";
  p["messageType"] = "USER";
  return call<ITBaseResultResp>(kUserService, "changeChannelId", p);
}

ITVarudazStarResp ITUserService::searchInviteStarWithPageSize(int32_t pageSize, int32_t pageNo, const Text& keyword) {
  Json p = Json::object();
  p["pageSize"] = decimal(pageSize);
  p["pageNo"] = decimal(pageNo);
  p["keyword"] = stripped(keyword);
  return call<ITVarudazStarResp>(kUserService, "searchInviteStar", p);
}

ITSeePeopleResp ITUserService::getMightWantToSeeWithPageSize(int32_t pageSize, int32_t pageNo, const Text& keyword) {
  Json p = Json::object();
  auto location = ITCommonUtil::getLocation();
  if (location) {
    p["latitude"] = location->latitude;
    p["longitude"] = location->longitude;
  }
  p["pageSize"] = decimal(pageSize);
  p["pageNo"] = decimal(pageNo);
  p["keyword"] = stripped(keyword);
  if (location) p["code"] = location->code;
  return call<ITSeePeopleResp>(kUserService, "getMightWantToSee", p);
}

ITIndustryResponse ITUserService::getProfessionListWithpageSize(int32_t pageSize, int32_t pageNo) {
  Json p = Json::object();
  p["pageNo"] = decimal(pageNo);
  p["pageSize"] = decimal(pageSize);
  return call<ITIndustryResponse>(kUserService, "getProfessionList", p);
}
