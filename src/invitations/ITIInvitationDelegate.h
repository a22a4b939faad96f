#pragma once
// What the publish wizard's steps and the requirement picker tell their owner; every operation is optional.

class ITIInvitationDelegate {
 public:
  virtual ~ITIInvitationDelegate() = default;
  virtual void nextPager() {}
  virtual void prePager() {}
  virtual void setCurrentPager(int /*page*/) {}
  virtual void publishInvitaion() {}
};
