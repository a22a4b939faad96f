#pragma once
// What the message editor of an invitation tells its opener. Main thread only.

// Told after a successful send, so the opener can refresh itself.
class InviteleaveMessageDelete {
 public:
  virtual ~InviteleaveMessageDelete() = default;
  virtual void inviteleaveMessageSaveSucceed() = 0;
};
