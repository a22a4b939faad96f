#pragma once
// The profile and social domain's server calls: the album, following and fans, the people search and its hot words,
// the request to see a hidden profile, the profile question, a visitor's correct answer, the standing requirements
// and feedback. Stateless; each operation blocks for one exchange, so it runs only inside an executor task. A text
// argument that is nothing leaves its key out of the request, and so does the logged-in user's id when nobody is
// logged in.

#include <cstdint>

#include "accounts/ITUserProblemResp.h"
#include "core/ITText.h"
#include "home/ITSeachHotWord.h"
#include "invitations/ITRequirementsResp.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "profiles/ITInvitePowderResp.h"
#include "profiles/ITSeePeopleResp.h"
#include "profiles/ITUserPhotosResp.h"

class ITMeService {
 public:
  static ITUserPhotosResp getUserPhotosWithUserId(const Text& userId, int32_t pageSize, int32_t pageNo);
  // Photo ids (or, when linking, uploaded image ids) joined by ";".
  static ITBaseResponse deleteUserPhotosWithUserId(const Text& userId, const Text& imageId);
  static ITBaseResponse saveImageCorrelationWithUserId(const Text& userId, const Text& imageId);

  // The logged-in user follows (isFocus) or stops following userId.
  static ITBaseResponse focusWithUserId(const Text& userId, bool isFocus);
  // The logged-in user's whole list: "focus" (whom he follows) or "fans" (who follow him). The list's search text,
  // when there is one, goes along as "keyword": the server tells a person's number only to a reader who typed it
  // whole.
  static ITInvitePowderResp getAllListWithType(const Text& type, const Text& keyword = std::nullopt);
  // People found by a keyword, sent with every blank and line break removed.
  static ITSeePeopleResp searchFocusWithKeyword(const Text& keyword, int32_t pageSize, int32_t pageNo);
  // The words searched most often; the server counts these pages from 0.
  static ITSeachHotWordResp getSearchHotWordsWithPageSize(int32_t pageSize, int32_t pageNo);
  // The count (as text) of the invitations of the people the user follows.
  static ITBaseResultResp getConcernedInviteCountWithUserId(const Text& userId);
  // Asks the owner of a hidden profile (the argument, sent as "toId") to let the logged-in user see it.
  static ITBaseResponse requestLookInformationMessageWithFromId(const Text& toId);

  static ITUserProblemResp getWithUserId(const Text& userId);
  static ITBaseResponse saveWithUserId(const Text& userId, const Text& question, const Text& answer);
  static ITBaseResponse updateWithUserId(const Text& userId, const Text& question, const Text& answer);
  // Records that the logged-in user answered the question of the profile's owner (userId) correctly.
  static ITBaseResponse saveWithUserId(const Text& userId, const Text& question_id);
  static ITBaseResponse feedbackSsveWithUserId(const Text& userId, const Text& content);
  // The user's standing requirements on the people who may take up his invitations, and their replacement by a
  // demand string (requirement identifiers joined by ";").
  static ITRequirementsResp getVarudaZequirementWithUserId(const Text& userId);
  static ITBaseResponse saveVarudaZequirementWithUserId(const Text& userId, const Text& demand);
};
