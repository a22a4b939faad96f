#pragma once
// The written exchange around invitations: comment lists of every kind, invitation messages and replies,
// applications, and the evaluations (which evaluations are open, who may be evaluated, saving a venue or person
// evaluation). Stateless; each operation blocks for one exchange, so it runs only inside an executor task. A text
// argument that is nothing leaves its key out. Writing acts for the logged-in user, whose id the operations take
// from the login state; what a person wrote is trimmed at its ends, and a blank message, reply or application is
// refused before any call (code ITServiceCall::kBlankTextCode). Saves stamp `time` with the phone's clock.

#include <cstdint>

#include "appointments/ITjudgeIsEvaluateResponse.h"
#include "core/ITText.h"
#include "invitations/ITCommentResp.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"

class ITInviteMessageService {
 public:
  // type: a comment kind (ITCommentType); sort "desc" (newest first) or "asc".
  static ITCommentResp CommentWithparentId(const Text& parentId, const Text& type, int32_t pageSize, int32_t pageNo,
                                           const Text& sort);
  static ITBaseResponse saveCommentWithinviteId(const Text& inviteId, const Text& toId, const Text& content,
                                                const Text& type, const Text& parentId);
  // An application of the logged-in user, with the time and place he proposes.
  static ITBaseResponse saveMessageWithinviteId(const Text& inviteId, const Text& content, const Text& startTime,
                                                const Text& endTime, const Text& sellerId);

  static ITjudgeIsEvaluateResponse getjudgeIsEvaluateWithinviteId(const Text& inviteId, const Text& userId);
  static ITinviteApplyforResponse getKeepAnAppointmentWithinviteId(const Text& inviteId, const Text& keyword,
                                                                   int32_t pageSize, int32_t pageNo);
  static ITinviteApplyforResponse getSalonKeepAnAppointmentWithinviteId(const Text& inviteId, const Text& keyword,
                                                                        const Text& userId, int32_t pageSize,
                                                                        int32_t pageNo);
  // Scores are the forms' decimal texts of 0 to 100; isCryptonym "true" for an anonymous evaluation.
  static ITBaseResponse saveCommentSiteWithinviteId(const Text& inviteId, const Text& toId, const Text& content,
                                                    const Text& serviceScore, const Text& environmentScore,
                                                    const Text& trafficScore, const Text& score, const Text& sellerId,
                                                    const Text& isCryptonym);
  // parentId: the evaluated user, or several user ids joined by ";".
  static ITBaseResponse saveCommentUserWithinviteId(const Text& inviteId, const Text& toId, const Text& content,
                                                    const Text& attitudeScore, const Text& punctualScore,
                                                    const Text& contentScore, const Text& score,
                                                    const Text& isCryptonym, const Text& parentId);
  static ITBaseResultResp saveUserCommentWithinviteId(const Text& inviteId, const Text& toId, const Text& content,
                                                      const Text& attitudeScore, const Text& punctualScore,
                                                      const Text& contentScore, const Text& score, const Text& parentId,
                                                      const Text& isCryptonym);
};
