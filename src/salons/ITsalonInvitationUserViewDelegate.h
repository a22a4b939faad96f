#pragma once
// What the page that invites users to a salon tells the salon's page. Main thread only.

class ITsalonInvitationUserViewDelegate {
 public:
  virtual ~ITsalonInvitationUserViewDelegate() = default;
  // After an invitation went through.
  virtual void selectSuccess() = 0;
  // Declared for the salon pages; never sent.
  virtual void selectFail() {}
};
