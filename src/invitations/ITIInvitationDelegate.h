#pragma once
// The page protocol of the publish wizard, which its step pages and the requirement picker hold as their
// `invitaionDelegate`: move to the next or previous step, show one step, publish now. Every operation optional.
// Main thread only.

class ITIInvitationDelegate {
 public:
  virtual ~ITIInvitationDelegate() = default;
  virtual void nextPager() {}
  virtual void prePager() {}
  virtual void setCurrentPager(int /*index*/) {}
  virtual void publishInvitaion() {}
  // Whether the owner moves between steps at all (the place page asks before going on).
  virtual bool hasNextPager() const { return false; }
};
