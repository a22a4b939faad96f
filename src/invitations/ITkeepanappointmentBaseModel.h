#pragma once
// The common fields of an invitation, a direct invitation and a salon. Words of `status`, `type`, `pattern` and
// `inviteCount` are in ITInviteVocabulary.h. A plain value; any thread.

#include <string>
#include <vector>

#include "invitations/ITRequirements.h"
#include "net/ITBaseModel.h"
#include "net/ITImage.h"

struct ITkeepanappointmentBaseModel : ITBaseModel {
  std::string userId;  // the publisher
  std::string type;
  std::string inviteTitie;
  std::string startTime;
  std::string endTime;
  std::string bidEndTime;
  std::string status;
  std::string pattern;
  std::string code;
  std::string sellerId;
  std::string count;
  std::string inviteCount;
  std::string enabled;
  std::vector<ITRequirements> userRequirements;
  bool isOK = false;
  std::string isAreEligible;  // "true" or "false"; read through ITInviteVocabulary's isEligible
  bool isEvaluate = false;
  bool isHeDecided = false;
  std::string systemTime;  // the server's clock when the reply was made
  std::vector<ITImage> inviteImages;
  std::string auctionStatus;
  bool allowBidding = false;
  std::string inviteMessageCount;
  bool isRealName = false;
  bool isOut = false;
  std::string versionType;
  std::string invitePassword;
  bool isPassword = false;

  static const ITModelTable& table();
};
