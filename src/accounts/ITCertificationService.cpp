#include "accounts/ITCertificationService.h"

#include <nlohmann/json.hpp>

#include "accounts/ITUserService.h"
#include "core/ITCommonUtil.h"
#include "core/ITServiceCall.h"
#include "net/ITBaseModel.h"
#include "platform/foundation/TextValue.h"

namespace {

using ITServiceCall::call;
using ITServiceCall::put;

using Json = nlohmann::json;
using Text = ITCertificationService::Text;

}  // namespace

ITCertificationResp ITCertificationService::getAuthenticationAllWithUserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITCertificationResp>("requirementService", "getAuthenticationAll", p);
}

ITBaseResponse ITCertificationService::saveRealNameAuthenticationWithUserId(
    const Text& userId, const Text& userName, const Text& idCard, const Text& photoFront, const Text& photoNegative,
    const Text& referee, const Text& birthday, const Text& sex, const Text& holdIdcard, const Text& portrait) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "userName", userName);
  put(p, "idCard", idCard);
  put(p, "photoFront", photoFront);
  put(p, "photoNegative", photoNegative);
  put(p, "referee", referee);
  put(p, "birthday", birthday);
  put(p, "sex", sex);
  put(p, "holdIdcard", holdIdcard);
  put(p, "portrait", portrait);
  return call<ITBaseResponse>("userAuthenticationService", "saveRealNameAuthentication", p);
}

ITBaseResponse ITCertificationService::saveRealEstateAuthenticationWithUserId(const Text& userId, const Text& userName,
                                                                              const Text& estateId,
                                                                              const Text& imageId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "userName", userName);
  put(p, "estateId", estateId);
  put(p, "imageId", imageId);
  return call<ITBaseResponse>("requirementService", "saveRealEstateAuthentication", p);
}

ITBaseResponse ITCertificationService::saveRealCarAuthenticationWithUserId(const Text& userId,
                                                                           const Text& drivingLicense,
                                                                           const Text& drivingImage,
                                                                           const Text& vehicleLicense,
                                                                           const Text& vehicleImage) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "drivingLicense", drivingLicense);
  put(p, "drivingImage", drivingImage);
  put(p, "vehicleLicense", vehicleLicense);
  put(p, "vehicleImage", vehicleImage);
  return call<ITBaseResponse>("requirementService", "saveRealCarAuthentication", p);
}

ITBaseResponse ITCertificationService::saveRealEducationAuthenticationWithUserId(const Text& userId,
                                                                                 const Text& highestEducation,
                                                                                 const Text& educationNumber,
                                                                                 const Text& imageId) {
  Json p = Json::object();
  put(p, "userId", userId);
  put(p, "highestEducation", highestEducation);
  put(p, "educationNumber", educationNumber);
  put(p, "imageId", imageId);
  return call<ITBaseResponse>("requirementService", "saveRealEducationAuthentication", p);
}

ITgetRealNameAuthenticationResp ITCertificationService::getRealNameAuthenticationWithuserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITgetRealNameAuthenticationResp>("inviteService", "getRealNameAuthentication", p);
}

ITBaseResultResp ITCertificationService::validatePublishInviteWithuserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITBaseResultResp>("inviteService", "validatePublishInvite", p);
}

ITBaseResultResp ITCertificationService::validateNetSellerWithcellphone(const Text& cellphone) {
  Json p = Json::object();
  put(p, "cellphone", cellphone);
  return call<ITBaseResultResp>("inviteService", "validateNetSeller", p);
}

ITBaseResultResp ITCertificationService::validateInvitedToRegisterWithUserId(const Text& userId) {
  Json p = Json::object();
  put(p, "userId", userId);
  return call<ITBaseResultResp>("userService", "validateInvitedToRegister", p);
}

ITBaseResultResp ITCertificationService::checkReferrerUserWithMobile(const Text& mobile) {
  return ITUserService::getAPIMobileIsExistsWithMobile(mobile);
}

bool ITCertificationService::answeredYes(const ITBaseResultResp& reply) {
  return reply.code == "SUCCESS" && plat::textBoolValue(reply.result);
}
