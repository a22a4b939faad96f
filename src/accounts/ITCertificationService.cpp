/*
 * Wraps the certification calls to the backend. Each method names a service and a method, passes
 * its arguments as key-value pairs to ITServiceCall::call, and returns the typed reply as its
 * result. The save methods take every field as text and send each field under its own key.
 */
#include "accounts/ITCertificationService.h"

#include "accounts/ITUserService.h"
#include "core/ITServiceCall.h"
#include "platform/foundation/TextValue.h"

namespace {

using ITServiceCall::call;

}  // namespace

ITCertificationResp ITCertificationService::getAuthenticationAllWithUserId(const Text& userId) {
  // One call returns all four certifications and the list.
  return call<ITCertificationResp>("requirementService", "getAuthenticationAll", {{"userId", userId}});
}

ITBaseResponse ITCertificationService::saveRealNameAuthenticationWithUserId(
    const Text& userId, const Text& userName, const Text& idCard, const Text& photoFront, const Text& photoNegative,
    const Text& referee, const Text& birthday, const Text& sex, const Text& holdIdcard, const Text& portrait) {
  // Every argument goes out under its key even when empty; the form passes empty referee and
  // portrait.
  return call<ITBaseResponse>("userAuthenticationService", "saveRealNameAuthentication",
                              {{"userId", userId},
                               {"userName", userName},
                               {"idCard", idCard},
                               {"photoFront", photoFront},
                               {"photoNegative", photoNegative},
                               {"referee", referee},
                               {"birthday", birthday},
                               {"sex", sex},
                               {"holdIdcard", holdIdcard},
                               {"portrait", portrait}});
}

// The house save sends its image ids under the key imageId.
ITBaseResponse ITCertificationService::saveRealEstateAuthenticationWithUserId(const Text& userId, const Text& userName,
                                                                              const Text& estateId,
                                                                              const Text& imageId) {
  return call<ITBaseResponse>(
      "requirementService", "saveRealEstateAuthentication",
      {{"userId", userId}, {"userName", userName}, {"estateId", estateId}, {"imageId", imageId}});
}

ITBaseResponse ITCertificationService::saveRealCarAuthenticationWithUserId(const Text& userId,
                                                                           const Text& drivingLicense,
                                                                           const Text& drivingImage,
                                                                           const Text& vehicleLicense,
                                                                           const Text& vehicleImage) {
  return call<ITBaseResponse>("requirementService", "saveRealCarAuthentication",
                              {{"userId", userId},
                               {"drivingLicense", drivingLicense},
                               {"drivingImage", drivingImage},
                               {"vehicleLicense", vehicleLicense},
                               {"vehicleImage", vehicleImage}});
}

ITBaseResponse ITCertificationService::saveRealEducationAuthenticationWithUserId(const Text& userId,
                                                                                 const Text& highestEducation,
                                                                                 const Text& educationNumber,
                                                                                 const Text& imageId) {
  return call<ITBaseResponse>("requirementService", "saveRealEducationAuthentication",
                              {{"userId", userId},
                               {"highestEducation", highestEducation},
                               {"educationNumber", educationNumber},
                               {"imageId", imageId}});
}

// Reads the name certification through inviteService, while the name save goes through
// userAuthenticationService.
ITgetRealNameAuthenticationResp ITCertificationService::getRealNameAuthenticationWithuserId(const Text& userId) {
  return call<ITgetRealNameAuthenticationResp>("inviteService", "getRealNameAuthentication", {{"userId", userId}});
}

// These yes-or-no questions carry their answer in result; answeredYes reads it.
ITBaseResultResp ITCertificationService::validatePublishInviteWithuserId(const Text& userId) {
  return call<ITBaseResultResp>("inviteService", "validatePublishInvite", {{"userId", userId}});
}

ITBaseResultResp ITCertificationService::validateNetSellerWithcellphone(const Text& cellphone) {
  return call<ITBaseResultResp>("inviteService", "validateNetSeller", {{"cellphone", cellphone}});
}

ITBaseResultResp ITCertificationService::validateInvitedToRegisterWithUserId(const Text& userId) {
  return call<ITBaseResultResp>("userService", "validateInvitedToRegister", {{"userId", userId}});
}

// Asks the user service whether the mobile number already exists, and its reply is read the same
// way.
ITBaseResultResp ITCertificationService::checkReferrerUserWithMobile(const Text& mobile) {
  return ITUserService::getAPIMobileIsExistsWithMobile(mobile);
}

// True only when code is SUCCESS and result reads as true under textBoolValue; any other code
// gives false, whatever result holds.
bool ITCertificationService::answeredYes(const ITBaseResultResp& reply) {
  return reply.code == "SUCCESS" && plat::textBoolValue(reply.result);
}
