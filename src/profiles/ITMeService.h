#pragma once
// The profile domain's server calls used by the accounts pages: the profile question, a visitor's correct answer,
// and feedback. Stateless; each operation blocks for one exchange, so it runs only inside an executor task. A text
// argument that is nothing leaves its key out of the request.

#include "accounts/ITUserProblemResp.h"
#include "core/ITText.h"
#include "invitations/ITRequirementsResp.h"
#include "net/ITBaseResponse.h"

class ITMeService {
 public:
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
