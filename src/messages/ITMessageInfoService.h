#pragma once
// The message centre's server operations: the list, the unread count, marking all read, deleting, and the answers
// to the requests a message carries. Class operations; each makes one blocking call, so it runs inside an executor
// task, never on the main thread. A text argument that is nothing leaves its key out of the request; "isAccept" is
// messages::kAccept for a yes and messages::kRefuse for a no.

#include <cstdint>
#include <string>

#include "core/ITText.h"
#include "invitations/ITNearbyInviteCountResponse.h"
#include "messages/ITMessageInfoResponse.h"
#include "net/ITBaseResponse.h"

class ITMessageInfoService {
 public:
  // One page of all the user's messages, read or not.
  static ITMessageInfoResponse getMessageListWithuserId(const Text& userId, int32_t pageSize, int32_t pageNo);
  // The number of the user's unread messages, as text in the reply's result.
  static ITNearbyInviteCountResponse getMessageInfoNotReadCountWithUser(const std::string& userId);
  static ITBaseResponse changeIsReadAllWithUser(const Text& userId);
  // One message id, or several joined by ";".
  static ITBaseResponse deleteMessageWithMessageId(const Text& messageId);

  static ITBaseResponse acceptLookRequestWithmessageId(const Text& messageId, const Text& isAccept);
  // applicationId is the message's appointmentId.
  static ITBaseResponse receiveApplicationWithapplicationId(const Text& applicationId, const Text& messageId,
                                                            const Text& isAccept);
  static ITBaseResponse receiveSalonApplicationWithapplicationId(const Text& applicationId, const Text& messageId,
                                                                 const Text& isAccept);
  static ITBaseResponse acceptCancelApplicationWithMessageId(const Text& messageId, const Text& isAccept);
  static ITBaseResponse acceptInvitationSalonWithmessageId(const Text& messageId, const Text& isAccept);
  // The times are wire times; an empty one is sent empty, a missing one not at all.
  static ITBaseResponse acceptInvitationWithMessageId(const Text& messageId, const Text& isAccept,
                                                      const Text& startTime, const Text& endTime, const Text& sellerId);
};
