#pragma once
// The server calls about certifications and the four yes/no checks other pages ask of the server. Stateless; each
// operation blocks for one exchange, so it runs only inside an executor task. A text argument that is nothing leaves
// its key out of the request.

#include "accounts/ITCertificationResp.h"
#include "accounts/ITgetRealNameAuthenticationResp.h"
#include "core/ITText.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"

class ITCertificationService {
 public:
  static ITCertificationResp getAuthenticationAllWithUserId(const Text& userId);
  static ITBaseResponse saveRealNameAuthenticationWithUserId(const Text& userId, const Text& userName,
                                                             const Text& idCard, const Text& photoFront,
                                                             const Text& photoNegative, const Text& referee,
                                                             const Text& birthday, const Text& sex,
                                                             const Text& holdIdcard, const Text& portrait);
  static ITBaseResponse saveRealEstateAuthenticationWithUserId(const Text& userId, const Text& userName,
                                                               const Text& estateId, const Text& imageId);
  static ITBaseResponse saveRealCarAuthenticationWithUserId(const Text& userId, const Text& drivingLicense,
                                                            const Text& drivingImage, const Text& vehicleLicense,
                                                            const Text& vehicleImage);
  static ITBaseResponse saveRealEducationAuthenticationWithUserId(const Text& userId, const Text& highestEducation,
                                                                  const Text& educationNumber, const Text& imageId);
  static ITgetRealNameAuthenticationResp getRealNameAuthenticationWithuserId(const Text& userId);

  // The checks: read each reply with answeredYes().
  static ITBaseResultResp validatePublishInviteWithuserId(const Text& userId);
  static ITBaseResultResp validateNetSellerWithcellphone(const Text& cellphone);
  static ITBaseResultResp validateInvitedToRegisterWithUserId(const Text& userId);
  // The same server question as ITUserService::getAPIMobileIsExistsWithMobile, read here as a yes/no.
  static ITBaseResultResp checkReferrerUserWithMobile(const Text& mobile);

  // A check's answer: a successful reply whose result reads as a yes ("Y", "y", "T", "t" or a non-zero digit after
  // leading blanks, a sign and zeros). A failed reply is a no. Asks nothing of the envelope's token-invalid signal.
  static bool answeredYes(const ITBaseResultResp& reply);
};
