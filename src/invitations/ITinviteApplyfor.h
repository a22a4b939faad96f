#pragma once
// One user's application to an invitation, with the time, place and message he proposed. A plain value; any thread.

#include <string>

#include "accounts/ITUser.h"
#include "net/ITBaseModel.h"
#include "places/ITmerchantBaseModel.h"

struct ITinviteApplyfor : ITBaseModel {
  std::string inviteId;
  std::string publisher;  // user id of the invitation's publisher
  std::string applicant;  // user id of the applicant
  std::string startTime;
  std::string endTime;
  std::string comment;
  std::string inviteStatus;  // an application state word (ITInviteVocabulary.h)
  std::string site;
  ITmerchantBaseModel KAASite;  // the proposed place; no place when its sellerId is empty
  ITUser applicantUser;
  std::string applyforId;  // "id" on the wire
  bool isEvaluate = false;

  static const ITModelTable& table();
};
