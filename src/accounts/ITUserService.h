#pragma once
// The class operations of the server's "userService" and "smsService": login, codes, registration, passwords, the
// bound phone and the profile fields. Stateless; each operation blocks for one exchange, so it runs only inside an
// executor task, never on the main thread. A text argument that is nothing leaves its key out of the request.

#include <cstdint>

#include "accounts/ITLoginResp.h"
#include "core/ITText.h"
#include "invitations/ITVarudazStarResp.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "profiles/ITIndustryResponse.h"
#include "profiles/ITSeePeopleResp.h"
#include "profiles/ITUserInfoResp.h"

struct ITUser;

class ITUserService {
 public:
  static ITLoginResp loginWithAccoutNo(const Text& accoutNo, const Text& password);
  static ITLoginResp thirdPartyLoginWithUser(const ITUser& user);
  // veriType: "REGISTERVERICODE", "RESETVERICODE" or "BINDCELLPHONE".
  static ITBaseResponse sendVeriCodeWithAccoutNo(const Text& accoutNo, const Text& type);
  static ITBaseResponse registerWithAccountType(const Text& accountType, const Text& accoutNo, const Text& password,
                                                const Text& username, const Text& veriCode, const Text& referee);
  static ITBaseResponse resetPwdWithAccoutNo(const Text& accoutNo, const Text& password, const Text& veriCode);
  static ITBaseResponse changePwdWithAccoutNo(const Text& accoutNo, const Text& oldPassword, const Text& newPassword);
  static ITBaseResponse bundlingCellphoneWithAccoutNo(const Text& accoutNo, const Text& userId, const Text& veriCode);
  // The same server question as ITCertificationService::checkReferrerUserWithMobile; read the reply with
  // mobileIsUnknown().
  static ITBaseResultResp getAPIMobileIsExistsWithMobile(const Text& mobile);
  // How registration reads the reply of getAPIMobileIsExistsWithMobile: "0" means no user has the number.
  static bool mobileIsUnknown(const ITBaseResultResp& reply);

  static ITUserInfoResp getUserHomepageWithUserId(const Text& userId, const Text& permission);
  static ITBaseResponse updateEssentialInformationWithUserId(const Text& userId, const Text& userName, const Text& sex,
                                                             const Text& birthday, const Text& nativePlace,
                                                             const Text& occupation, const Text& visitingCard,
                                                             const Text& portrait, const Text& currentProfessionId,
                                                             const Text& interestedIndustryId);
  static ITBaseResponse updateUserIntroduceWithUserId(const Text& userId, const Text& introduce);
  static ITBaseResultResp saveUserEducationWithUserId(const Text& userId, const Text& grade, const Text& schoolName,
                                                      const Text& startTime, const Text& endTime);
  static ITBaseResponse updateUserEducationWithUserId(const Text& userId, const Text& grade, const Text& schoolName,
                                                      const Text& startTime, const Text& endTime,
                                                      const Text& educationId);
  static ITBaseResponse deleteUserEducationWithUserId(const Text& userId, const Text& educationId);
  static ITBaseResultResp saveUserWordExperienceWithUserId(const Text& userId, const Text& companyName,
                                                           const Text& occupationName);
  static ITBaseResponse updateUserWordExperienceWithUserId(const Text& userId, const Text& companyName,
                                                           const Text& occupationName, const Text& wordExperienceId);
  static ITBaseResponse deleteUserWordExperienceWithUserId(const Text& userId, const Text& wordExperienceId);
  static ITBaseResponse updateUserPortraitWithUserId(const Text& userId, const Text& imageId);
  static ITBaseResultResp getPermissionWithUserId(const Text& userId);
  static ITBaseResultResp updatePermissionWithUserId(const Text& userId, const Text& permissionType);
  static ITBaseResultResp changeChannelIdWithchannelId(const Text& channelId);
  static ITVarudazStarResp searchInviteStarWithPageSize(int32_t pageSize, int32_t pageNo, const Text& keyword);
  static ITSeePeopleResp getMightWantToSeeWithPageSize(int32_t pageSize, int32_t pageNo, const Text& keyword);
  static ITIndustryResponse getProfessionListWithpageSize(int32_t pageSize, int32_t pageNo);
};
